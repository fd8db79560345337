#pragma once

#include <string>
#include <vector>
#include "game/Configs/ConfigReaderFwd.h"

namespace game {

// The unit templates of one enemy level: resource paths of templates carrying an EnemyView.
struct EnemyByLevelConfig {
    std::vector<std::string> prefabs;

    static void Read(const ConfigReader& reader, EnemyByLevelConfig& out);
};

}  // namespace game
