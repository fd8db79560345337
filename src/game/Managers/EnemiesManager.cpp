/*
 * Finds enemy, building and decor records in the loaded balance config. Each lookup fetches the
 * config anew through Balance() and returns a pointer into its records, so a result must not be
 * kept past that config's lifetime. Enemies and decor are searched by key, buildings by position.
 */
#include "game/Managers/EnemiesManager.h"

#include <string>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "game/Configs/BalanceConfig.h"
#include "game/Core/Config.h"

namespace game {

namespace {
// Logs its own error when the config is absent, so the lookups return null without adding a second
// line.
const BalanceConfig* Balance() {
    const Config* config = Config::Instance;
    if (!config || !config->BalanceConfig()) {
        engine::Log::Error("EnemiesManager: no BalanceConfig loaded (Config.Instance has none)");
        return nullptr;
    }
    return config->BalanceConfig();
}
}  // namespace

const EnemySettings* EnemiesManager::GetEnemySettings(EnemyType enemyType) const {
    const BalanceConfig* balance = Balance();
    if (!balance) return nullptr;
    // Iterates by reference because the address of the element itself is returned; with duplicate
    // types the first record wins.
    for (const EnemySettings& settings : balance->EnemySettings) {
        if (settings.EnemyType == enemyType) return &settings;
    }
    engine::Log::Error(fmt::format("BalanceConfig has no EnemySettings for enemy type {0}: add one to "
                                   "assets/config/BalanceConfig.json",
                                   ToString(enemyType)));
    return nullptr;
}

const BuildingSettings* EnemiesManager::GetBuildingSettings(int level) const {
    const BalanceConfig* balance = Balance();
    if (!balance) return nullptr;
    // Levels count from zero: with 3 records, 0 to 2 are valid while -1 and 3 are logged. The
    // negative test must precede the cast to size_t below, which would turn -1 into a huge index.
    if (level < 0 || level >= static_cast<int>(balance->BuildingSettings.size())) {
        engine::Log::Error(fmt::format("BalanceConfig has no BuildingSettings for building level {0} ({1} records): "
                                       "add one to assets/config/BalanceConfig.json",
                                       level, balance->BuildingSettings.size()));
        return nullptr;
    }
    return &balance->BuildingSettings[static_cast<size_t>(level)];
}

const DecorSettings* EnemiesManager::GetDecorSettings(std::string_view subType) const {
    const BalanceConfig* balance = Balance();
    if (!balance) return nullptr;
    for (const DecorSettings& settings : balance->DecorSettings) {
        if (settings.SubType == subType) return &settings;
    }
    engine::Log::Error(fmt::format("BalanceConfig has no DecorSettings for decor sub-type \"{0}\": add one to "
                                   "assets/config/BalanceConfig.json",
                                   subType));
    return nullptr;
}

}  // namespace game
