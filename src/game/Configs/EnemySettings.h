#pragma once

#include "game/Configs/EnemyType.h"

namespace game {

class ConfigReader;

struct EnemySettings {
    game::EnemyType EnemyType = game::EnemyType::Basic;
    // Experience for killing an enemy of this type.
    int XpAfterDeath = 0;

    // Members "EnemyType" (name or number) and "XpAfterDeath".
    static void Read(const ConfigReader& reader, EnemySettings& out);
};

}  // namespace game
