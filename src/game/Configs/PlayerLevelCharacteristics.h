#pragma once

#include <string>
#include "game/Configs/ConfigReaderFwd.h"

namespace game {

// The plane's balance at one plane level (index in BalanceConfig.PlayerLevelCharacteristics).
struct PlayerLevelCharacteristics {
    // Running total of experience needed to leave this level for the next.
    int NeededXpToUpLevel = 0;
    int AmountOfBomb = 0;
    float FlySpeed = 0.0f;
    float RotateSpeed = 0.0f;
    float RangeUpgrade = 0.0f;
    // Seconds of game time.
    float ReloadTime = 0.0f;
    int BombLevel = 0;
    // Seconds of game time between two bombs of a stick.
    float BombsDropInterval = 0.0f;
    float FlyHeight = 0.0f;
    // Degrees.
    float CameraAngle = 0.0f;
    // Template path of the plane model (resolved by the world code).
    std::string PlayerModel;

    // Members named like the fields.
    static void Read(const ConfigReader& reader, PlayerLevelCharacteristics& out);
};

}  // namespace game
