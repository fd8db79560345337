#pragma once

#include <string>
#include <vector>

#include "game/Configs/EnemyByLevelConfig.h"
#include "game/Configs/ConfigReaderFwd.h"

namespace game {

// The unit templates of one world, indexed by enemy level.
struct EnemyConfig {
    std::string WorldID;
    std::vector<EnemyByLevelConfig> EnemiesByLevel;

    static void Read(const ConfigReader& reader, EnemyConfig& out);
};

}  // namespace game
