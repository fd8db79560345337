#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Object.h"
#include "game/Configs/ObjectColorIdCount.h"
#include "game/Configs/WorldLook.h"
#include "game/Views/World/ColorCounts.h"
#include "ioc/View.h"

namespace engine {
class GameObject;
class Light;
class MeshRenderer;
class Prefab;
class TextAsset;
}  // namespace engine

namespace game {

class PrefabsConfig;
struct LevelDescription;

// Builds the current level under one "Level" object from its description and keeps it hidden
// until the level starts. A scene object of the main scene.
class LevelBuilderView final : public ioc::View {
public:
    // Set in the scene.
    const PrefabsConfig* prefabsConfig = nullptr;
    engine::Handle<engine::GameObject> player;
    engine::Handle<engine::MeshRenderer> ground;
    // The scene's sun: the level's world sets its colour and angle.
    engine::Handle<engine::Light> sun;
    engine::Handle<engine::GameObject> loadingScreen;  // not used by the builder

    // Builds the level described by `config` from world `worldID`'s templates and gives the
    // ground `groundMaterial` (a resource path); leaves it hidden. `levelIndex` only names the
    // level in error lines. A content error is logged with the level index and the JSON path and
    // stops the build; what was placed before it is removed. Returns whether the level was built.
    bool SpawnLevel(const std::shared_ptr<engine::TextAsset>& config, const std::string& worldID,
                    const std::string& groundMaterial, int levelIndex = -1);
    // Gives the scene the world's sun, sky, fog and ground size.
    void ShowWorld(const WorldLook& look);
    // Makes the built level visible, if there is one.
    void ShowLevel();
    // The "Level" object; null before the first build.
    engine::GameObject* Level() const { return level.Get(); }
    // The level's shared colour limits: reserved by the build, then consumed by the buildings.
    const std::vector<ObjectColorIdCount>& ColorLimits() const { return colorLimits; }

    // Runs `action` after `seconds` of real time (on while the game is paused), as a routine of
    // this view: it never runs once the view is gone.
    void RunAfterRealSeconds(float seconds, std::function<void()> action);

private:
    void SpawnBuilding(const std::optional<std::string>& subType, int buildingLevel,
                       const std::string& worldID, engine::GameObject& container, glm::vec2 pos,
                       const ColorCounts* colors, std::vector<ObjectColorIdCount>& limits);
    void SpawnEnemy(int enemyLevel, const std::string& worldID, engine::GameObject& container, glm::vec2 pos);
    void SpawnDecor(const std::string& subType, const std::string& worldID, engine::GameObject& container,
                    glm::vec2 pos);
    void PlacePlayer(glm::vec2 pos, float angle);
    // The plane's field holds every object of the level.
    void HoldPlaneOver(const LevelDescription& description);
    void SetGroundMaterial(const std::string& groundMaterial);

    // Room beyond the outermost objects for the plane to turn in.
    static constexpr float kFlightMargin = 20.0f;

    engine::Handle<engine::GameObject> level;
    std::vector<ObjectColorIdCount> colorLimits;
    float groundHalfExtent_ = kGroundHalfExtent;
};

}  // namespace game
