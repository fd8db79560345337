#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/Configs/BuildingConfig.h"
#include "game/Configs/DecorConfig.h"
#include "game/Configs/EnemyConfig.h"
#include "game/Configs/ConfigReaderFwd.h"

namespace engine {
class Prefab;
}

namespace game {

// The object templates the level builder draws from, per world and sub-type
// (assets/config/PrefabsConfig.json; templates are resource paths under assets/prefabs/).
//
// Each draw picks uniformly from the matching list with the shared generator. A world, sub-type
// or enemy level without records, an empty list, or a template that cannot be loaded logs an
// error and gives null: the caller skips the object. The one fallback: a building sub-type the
// world does not have takes the world's first sub-type, with an error.
class PrefabsConfig {
public:
    std::vector<BuildingConfig> enemyBuildings;
    std::vector<EnemyConfig> enemies;
    std::vector<DecorConfig> decors;

    std::shared_ptr<engine::Prefab> GetRandomEnemyBuildingPrefab(std::string_view worldID, std::string_view subType) const;
    std::shared_ptr<engine::Prefab> GetRandomEnemyPrefab(std::string_view worldID, int level) const;
    std::shared_ptr<engine::Prefab> GetRandomDecorPrefab(std::string_view worldID, std::string_view subType) const;

    // Authoring helpers: distinct ids in order of first appearance.
    std::vector<std::string> GetWorldsList() const;
    std::vector<std::string> GetEnemyBuildingTypes() const;
    std::vector<std::string> GetDecorTypes() const;

    static void Read(const ConfigReader& reader, PrefabsConfig& out);

private:
    // Draws one path and loads it; `what` names the list in error lines.
    static std::shared_ptr<engine::Prefab> Draw(const std::vector<std::string>& prefabs, const std::string& what);
};

}  // namespace game
