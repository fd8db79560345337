#pragma once

#include <string_view>

#include "game/Configs/EnemyType.h"

namespace game {

struct BuildingSettings;
struct DecorSettings;
struct EnemySettings;

// Lookups of enemy, building and decor settings in BalanceConfig (through Config::Instance).
// Stateless. A lookup that misses logs an error naming what to add and returns null; the caller
// skips what it wanted to set up.
class EnemiesManager {
public:
    // The first EnemySettings of that type.
    const EnemySettings* GetEnemySettings(EnemyType enemyType) const;
    // BuildingSettings[level].
    const BuildingSettings* GetBuildingSettings(int level) const;
    // The first DecorSettings of that sub-type.
    const DecorSettings* GetDecorSettings(std::string_view subType) const;
};

}  // namespace game
