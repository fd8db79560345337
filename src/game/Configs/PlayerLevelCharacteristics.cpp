/*
 * Reads the plane's balance for one plane level. Experience, bomb count and the two times go
 * through ReadNonNegative; speeds, range upgrade, bomb level, height and camera angle use plain
 * Read, so no sign check is asked for there.
 */
#include "game/Configs/PlayerLevelCharacteristics.h"

#include "game/Configs/ConfigReader.h"

namespace game {

void PlayerLevelCharacteristics::Read(const ConfigReader& reader, PlayerLevelCharacteristics& out) {
    if (!reader.ExpectObject()) return;
    reader.ReadNonNegative("NeededXpToUpLevel", out.NeededXpToUpLevel);
    reader.ReadNonNegative("AmountOfBomb", out.AmountOfBomb);
    reader.Read("FlySpeed", out.FlySpeed);
    reader.Read("RotateSpeed", out.RotateSpeed);
    reader.Read("RangeUpgrade", out.RangeUpgrade);
    reader.ReadNonNegative("ReloadTime", out.ReloadTime);
    reader.Read("BombLevel", out.BombLevel);
    reader.ReadNonNegative("BombsDropInterval", out.BombsDropInterval);
    reader.Read("FlyHeight", out.FlyHeight);
    reader.Read("CameraAngle", out.CameraAngle);
    reader.Read("PlayerModel", out.PlayerModel);
}

}  // namespace game
