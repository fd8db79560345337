#pragma once

#include <string>
#include <vector>

#include "game/Configs/BuildingTypeConfig.h"
#include "game/Configs/ConfigReaderFwd.h"

namespace game {

// The building templates of one world, by sub-type.
struct BuildingConfig {
    std::string WorldID;
    std::vector<BuildingTypeConfig> BuildingsBySubTypes;

    static void Read(const ConfigReader& reader, BuildingConfig& out);
};

}  // namespace game
