#pragma once

#include "game/Configs/EnemyType.h"
#include "game/Configs/ConfigReaderFwd.h"

namespace game {

struct EnemySettings {
    game::EnemyType EnemyType = game::EnemyType::Basic;
    // Experience for killing an enemy of this type.
    int XpAfterDeath = 0;

    // Members "EnemyType" (name or number) and "XpAfterDeath".
    static void Read(const ConfigReader& reader, EnemySettings& out);
};

}  // namespace game
