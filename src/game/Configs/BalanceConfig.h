#pragma once

#include <string>
#include <vector>

#include "game/Configs/BuildingSettings.h"
#include "game/Configs/DecorSettings.h"
#include "game/Configs/EnemySettings.h"
#include "game/Configs/ObjectColor.h"
#include "game/Configs/PlayerLevelCharacteristics.h"
#include "game/Configs/ConfigReaderFwd.h"

namespace game {

// The numbers of the game (assets/config/BalanceConfig.json). Read-only at run time.
class BalanceConfig {
public:
    // Indexed by plane level, 0-based.
    std::vector<game::PlayerLevelCharacteristics> PlayerLevelCharacteristics;
    std::vector<game::EnemySettings> EnemySettings;
    // Indexed by building level.
    std::vector<game::BuildingSettings> BuildingSettings;
    std::vector<game::DecorSettings> DecorSettings;
    // The palette of part colours, in authored order.
    std::vector<ObjectColor> ObjectsColorsSettings;
    // Seconds of game time a blown-off part lies before it shrinks away.
    float PartsDisappearTime = 4.0f;
    int XpPerPart = 1;
    int costRefillLives = 900;
    int costRevive = 900;

    // The palette's ids, in palette order (a new list).
    std::vector<std::string> GetColorIDs() const;

    // The record of a plane level. A level past the last record reads the last one (and an empty
    // list a zero record): a configuration error, logged once per config, never an out-of-range read.
    const game::PlayerLevelCharacteristics& GetPlayerLevelCharacteristics(int level) const;

    static void Read(const ConfigReader& reader, BalanceConfig& out);

private:
    mutable bool reportedMissingLevel_ = false;
};

}  // namespace game
