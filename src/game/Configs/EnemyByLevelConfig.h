#pragma once

#include <string>
#include <vector>

namespace game {

class ConfigReader;

// The unit templates of one enemy level: resource paths of templates carrying an EnemyView.
struct EnemyByLevelConfig {
    std::vector<std::string> prefabs;

    static void Read(const ConfigReader& reader, EnemyByLevelConfig& out);
};

}  // namespace game
