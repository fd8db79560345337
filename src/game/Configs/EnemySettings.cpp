/*
 * Fills one enemy type's settings from a configuration object; anything but an object leaves them
 * unchanged.
 */
#include "game/Configs/EnemySettings.h"

#include "game/Configs/ConfigReader.h"

namespace game {

void EnemySettings::Read(const ConfigReader& reader, EnemySettings& out) {
    if (!reader.ExpectObject()) return;
    reader.Read("EnemyType", out.EnemyType);
    reader.ReadNonNegative("XpAfterDeath", out.XpAfterDeath);
}

}  // namespace game
