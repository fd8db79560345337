#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

class Texture2D;

// Named shader values that override a material's for one renderer, so that many renderers share
// one material and each keeps its own colour or fill ("_Color", "_Fill", "_Center", ...).
// Colours and vectors share one slot kind (RGBA = xyzw); floats and textures have their own.
// Names go through Shader::PropertyToID; the id overloads skip the lookup.
class MaterialPropertyBlock {
public:
    enum class ValueType { Float, Vector, Texture };
    struct Entry {
        int id = -1;
        ValueType type = ValueType::Float;
        glm::vec4 value{0.0f};  // Float uses .x
        std::shared_ptr<Texture2D> texture;
    };

    void SetFloat(std::string_view name, float value);
    void SetFloat(int id, float value);
    void SetColor(std::string_view name, const glm::vec4& rgba);
    void SetColor(int id, const glm::vec4& rgba);
    void SetVector(std::string_view name, const glm::vec4& value);
    void SetVector(int id, const glm::vec4& value);
    void SetTexture(std::string_view name, std::shared_ptr<Texture2D> texture);
    void SetTexture(int id, std::shared_ptr<Texture2D> texture);

    // The stored value, or `fallback` when the block has no value of that kind under the name.
    float GetFloat(std::string_view name, float fallback = 0.0f) const;
    float GetFloat(int id, float fallback = 0.0f) const;
    glm::vec4 GetColor(std::string_view name, const glm::vec4& fallback = glm::vec4(0.0f)) const;
    glm::vec4 GetColor(int id, const glm::vec4& fallback = glm::vec4(0.0f)) const;
    glm::vec4 GetVector(std::string_view name, const glm::vec4& fallback = glm::vec4(0.0f)) const;
    glm::vec4 GetVector(int id, const glm::vec4& fallback = glm::vec4(0.0f)) const;
    std::shared_ptr<Texture2D> GetTexture(std::string_view name) const;
    std::shared_ptr<Texture2D> GetTexture(int id) const;

    bool HasFloat(std::string_view name) const;
    bool HasVector(std::string_view name) const;  // colours included
    bool HasTexture(std::string_view name) const;

    // Copies every value of `other` over this block's values of the same name.
    void MergeFrom(const MaterialPropertyBlock& other);
    void Clear() { entries_.clear(); }
    bool isEmpty() const { return entries_.empty(); }
    // In the order the names were first set; read by the backend.
    const std::vector<Entry>& entries() const { return entries_; }
    const Entry* Find(int id, ValueType type) const;

    friend bool operator==(const MaterialPropertyBlock& a, const MaterialPropertyBlock& b);

private:
    Entry& Slot(int id, ValueType type);

    std::vector<Entry> entries_;  // a handful per block: a linear scan beats a map
};

}  // namespace engine
