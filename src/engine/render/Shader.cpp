/*
 * Maps shader kinds to names and back, and interns property names as small ints in one
 * process-wide table guarded by a mutex.
 */
#include "engine/render/Shader.h"

#include <array>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace engine {

namespace {
// Indexed by the enum's value, so the order must match ShaderKind.
constexpr std::array<const char*, 6> kKindNames = {"Lit", "Unlit", "Sprite", "RadialFill", "Particle", "UI"};

struct PropertyTable {
    std::mutex mutex;
    std::unordered_map<std::string, int> ids;
    std::vector<std::string> names;
};

PropertyTable& Table() {
    static PropertyTable table;
    return table;
}
}  // namespace

const char* ToString(ShaderKind kind) {
    auto i = static_cast<size_t>(kind);
    return i < kKindNames.size() ? kKindNames[i] : "Unknown";
}

bool Parse(std::string_view name, ShaderKind& out) {
    for (size_t i = 0; i < kKindNames.size(); ++i) {
        if (name == kKindNames[i]) {
            out = static_cast<ShaderKind>(i);
            return true;
        }
    }
    return false;
}

int Shader::PropertyToID(std::string_view name) {
    PropertyTable& t = Table();
    // Asset loading may run on a worker one day; the table is tiny, so a lock is cheap.
    std::lock_guard lock(t.mutex);
    std::string key(name);
    if (auto it = t.ids.find(key); it != t.ids.end()) return it->second;
    // The id is the name's index in names: the first name gets 0, the second 1. Entries are never
    // removed, which keeps the ids stable.
    int id = static_cast<int>(t.names.size());
    t.names.push_back(key);
    t.ids.emplace(std::move(key), id);
    return id;
}

std::string Shader::PropertyName(int id) {
    PropertyTable& t = Table();
    std::lock_guard lock(t.mutex);
    if (id < 0 || id >= static_cast<int>(t.names.size())) return {};
    // Returned by value, because a reference could dangle once another thread grows names after
    // the lock is released.
    return t.names[static_cast<size_t>(id)];
}

}  // namespace engine
