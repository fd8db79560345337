/*
 * Stores shader values in a flat list keyed by property id and value kind together. Setters go
 * through Slot, which finds or creates an entry, while getters go through Find and fall back when
 * nothing matches. The name overloads turn the name into an id and then take the same path as the
 * id overloads.
 */
#include "engine/render/MaterialPropertyBlock.h"

#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"

namespace engine {

// Keeps at most one entry per id and kind, which operator== relies on. One id may still hold a
// float and a vector side by side. The returned reference is good only until the next entry is
// added, since emplace_back may move the list.
MaterialPropertyBlock::Entry& MaterialPropertyBlock::Slot(int id, ValueType type) {
    for (Entry& e : entries_) {
        if (e.id == id && e.type == type) return e;
    }
    Entry& e = entries_.emplace_back();
    e.id = id;
    e.type = type;
    return e;
}

// The pointer aims into entries_, so adding or clearing entries can invalidate it.
const MaterialPropertyBlock::Entry* MaterialPropertyBlock::Find(int id, ValueType type) const {
    for (const Entry& e : entries_) {
        if (e.id == id && e.type == type) return &e;
    }
    return nullptr;
}

void MaterialPropertyBlock::SetFloat(std::string_view name, float value) { SetFloat(Shader::PropertyToID(name), value); }
// Clears y, z and w so that equality, which compares the whole vector, depends on the float alone.
void MaterialPropertyBlock::SetFloat(int id, float value) { Slot(id, ValueType::Float).value = glm::vec4(value, 0, 0, 0); }
void MaterialPropertyBlock::SetColor(std::string_view name, const glm::vec4& rgba) { SetVector(Shader::PropertyToID(name), rgba); }
void MaterialPropertyBlock::SetColor(int id, const glm::vec4& rgba) { SetVector(id, rgba); }
void MaterialPropertyBlock::SetVector(std::string_view name, const glm::vec4& value) { SetVector(Shader::PropertyToID(name), value); }
void MaterialPropertyBlock::SetVector(int id, const glm::vec4& value) { Slot(id, ValueType::Vector).value = value; }
void MaterialPropertyBlock::SetTexture(std::string_view name, std::shared_ptr<Texture2D> texture) {
    SetTexture(Shader::PropertyToID(name), std::move(texture));
}
// A null texture still makes an entry: HasTexture then returns true while GetTexture returns null.
void MaterialPropertyBlock::SetTexture(int id, std::shared_ptr<Texture2D> texture) {
    Slot(id, ValueType::Texture).texture = std::move(texture);
}

float MaterialPropertyBlock::GetFloat(std::string_view name, float fallback) const {
    return GetFloat(Shader::PropertyToID(name), fallback);
}
float MaterialPropertyBlock::GetFloat(int id, float fallback) const {
    const Entry* e = Find(id, ValueType::Float);
    return e ? e->value.x : fallback;
}
glm::vec4 MaterialPropertyBlock::GetColor(std::string_view name, const glm::vec4& fallback) const {
    return GetVector(Shader::PropertyToID(name), fallback);
}
glm::vec4 MaterialPropertyBlock::GetColor(int id, const glm::vec4& fallback) const { return GetVector(id, fallback); }
glm::vec4 MaterialPropertyBlock::GetVector(std::string_view name, const glm::vec4& fallback) const {
    return GetVector(Shader::PropertyToID(name), fallback);
}
glm::vec4 MaterialPropertyBlock::GetVector(int id, const glm::vec4& fallback) const {
    const Entry* e = Find(id, ValueType::Vector);
    return e ? e->value : fallback;
}
std::shared_ptr<Texture2D> MaterialPropertyBlock::GetTexture(std::string_view name) const {
    return GetTexture(Shader::PropertyToID(name));
}
std::shared_ptr<Texture2D> MaterialPropertyBlock::GetTexture(int id) const {
    const Entry* e = Find(id, ValueType::Texture);
    return e ? e->texture : nullptr;
}

bool MaterialPropertyBlock::HasFloat(std::string_view name) const {
    return Find(Shader::PropertyToID(name), ValueType::Float) != nullptr;
}
bool MaterialPropertyBlock::HasVector(std::string_view name) const {
    return Find(Shader::PropertyToID(name), ValueType::Vector) != nullptr;
}
bool MaterialPropertyBlock::HasTexture(std::string_view name) const {
    return Find(Shader::PropertyToID(name), ValueType::Texture) != nullptr;
}

// Matches on id and kind: merging {A=2, B=3} into {A=1, C=4}, all floats, gives A=2, C=4, B=3.
// Entries found here alone keep their values, and new ones go at the end.
void MaterialPropertyBlock::MergeFrom(const MaterialPropertyBlock& other) {
    for (const Entry& e : other.entries_) {
        Entry& slot = Slot(e.id, e.type);
        slot.value = e.value;
        slot.texture = e.texture;
    }
}

// Order does not matter. With equal sizes and no repeated id and kind pairs, finding each entry of
// a in b is enough; b cannot hold an extra one.
bool operator==(const MaterialPropertyBlock& a, const MaterialPropertyBlock& b) {
    if (a.entries_.size() != b.entries_.size()) return false;
    for (const auto& e : a.entries_) {
        const auto* o = b.Find(e.id, e.type);
        if (!o || o->value != e.value || o->texture != e.texture) return false;
    }
    return true;
}

}  // namespace engine
