#pragma once

#include <any>
#include <memory>
#include <string>
#include <string_view>

#include "game/Core/TaskBase.h"

namespace engine {
class Prefab;
}

namespace game {

using PrefabTask = TaskBase<std::shared_ptr<engine::Prefab>>;

// Loads object templates from the engine's resource store by path (injected singleton, no state).
// A synchronous load of a missing path gives null without a log line: callers check.
class PrefabsManager {
public:
    std::shared_ptr<engine::Prefab> LoadPrefabFromPath(std::string_view prefabPath) const;
    std::shared_ptr<engine::Prefab> LoadPrefab(const std::string& path) const { return LoadPrefabFromPath(path); }
    std::shared_ptr<engine::Prefab> LoadPrefab(const char* path) const { return LoadPrefabFromPath(path ? path : ""); }
    // `prefabType` names the template when it holds text (std::string or const char*).
    std::shared_ptr<engine::Prefab> LoadPrefab(const std::any& prefabType) const;
    std::string GetPrefabPath(const std::any& prefabType) const { return GetPrefabPathFromEnumObject(prefabType); }
    // Text is returned unchanged; anything else logs an error and gives the empty text.
    std::string GetPrefabPathFromEnumObject(const std::any& prefabType) const;

    // Completes on a later frame with the template or null.
    std::shared_ptr<PrefabTask> LoadPrefabFromPathAsync(std::string_view prefabPath) const;
    std::shared_ptr<PrefabTask> LoadPrefabAsync(const std::any& prefabType) const;
    std::shared_ptr<PrefabTask> LoadLevelPrefabAsync(std::string_view name) const;

    // Releases cached assets.
    void UnloadPrefabs() const;
};

}  // namespace game
