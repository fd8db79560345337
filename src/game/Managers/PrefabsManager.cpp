/*
 * Resolves a template path from plain text or from a std::any and loads it, either at once or
 * through a PrefabTask. The std::any overloads go through GetPrefabPathFromEnumObject first; what
 * it cannot resolve becomes an empty path, which both loaders answer with null.
 */
#include "game/Managers/PrefabsManager.h"

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Resources.h"
#include "game/Core/Debugger.h"
#include "game/Core/ResourceUtils.h"

namespace game {

namespace {

// The text form of a value for the error line; nothing for none.
std::string TextForm(const std::any& value) {
    // The pointer form of any_cast gives null on a mismatch instead of throwing, and it matches
    // exact types only: an unsigned value, for example, ends up as its type name.
    if (!value.has_value()) return {};
    if (auto* v = std::any_cast<int>(&value)) return std::to_string(*v);
    if (auto* v = std::any_cast<long>(&value)) return std::to_string(*v);
    if (auto* v = std::any_cast<float>(&value)) return fmt::format("{}", *v);
    if (auto* v = std::any_cast<double>(&value)) return fmt::format("{}", *v);
    if (auto* v = std::any_cast<bool>(&value)) return *v ? "True" : "False";
    return value.type().name();
}

}  // namespace

std::shared_ptr<engine::Prefab> PrefabsManager::LoadPrefabFromPath(std::string_view prefabPath) const {
    if (prefabPath.empty()) return nullptr;
    return engine::Resources::Load<engine::Prefab>(prefabPath);
}

std::shared_ptr<engine::Prefab> PrefabsManager::LoadPrefab(const std::any& prefabType) const {
    return LoadPrefabFromPath(GetPrefabPathFromEnumObject(prefabType));
}

std::string PrefabsManager::GetPrefabPathFromEnumObject(const std::any& prefabType) const {
    if (auto* text = std::any_cast<std::string>(&prefabType)) return *text;
    // A null const char* becomes the empty text, since building a std::string from null is
    // undefined.
    if (auto* chars = std::any_cast<const char*>(&prefabType)) return *chars ? *chars : "";
    Debugger::LogError("Not found source type from prefab type object: " + TextForm(prefabType), LogsCategory::Log);
    return {};
}

std::shared_ptr<PrefabTask> PrefabsManager::LoadPrefabFromPathAsync(std::string_view prefabPath) const {
    if (prefabPath.empty()) {
        engine::Log::Error("Prefab path is null or empty.");
        // No load is started for an empty path; the task is completed with null before the caller
        // receives it.
        auto done = std::make_shared<PrefabTask>();
        done->OnTaskCompleted(nullptr);
        return done;
    }
    auto task = std::make_shared<PrefabTask>();
    auto load = ResourceUtils::LoadAsync<engine::Prefab>(prefabPath);
    // The callback holds its own reference to the task, so the caller may drop the one it was
    // given.
    load->OnCompleted([task](const std::shared_ptr<engine::Prefab>& prefab) { task->OnTaskCompleted(prefab); });
    return task;
}

std::shared_ptr<PrefabTask> PrefabsManager::LoadPrefabAsync(const std::any& prefabType) const {
    return LoadPrefabFromPathAsync(GetPrefabPathFromEnumObject(prefabType));
}

std::shared_ptr<PrefabTask> PrefabsManager::LoadLevelPrefabAsync(std::string_view name) const {
    return LoadPrefabFromPathAsync("Prefabs/Levels/" + std::string(name));
}

// Templates still held through a shared_ptr elsewhere stay alive after the cache lets go of them.
void PrefabsManager::UnloadPrefabs() const { engine::Engine::Current().resources().ClearCache(); }

}  // namespace game
