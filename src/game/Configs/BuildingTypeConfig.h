#pragma once

#include <string>
#include <vector>
#include "game/Configs/ConfigReaderFwd.h"

namespace game {

// One sub-type's templates: resource paths of building templates, each carrying an EnemyBuildingView.
struct BuildingTypeConfig {
    std::string SubTypeID;
    std::vector<std::string> prefabs;

    static void Read(const ConfigReader& reader, BuildingTypeConfig& out);
};

}  // namespace game
