/*
 * Gives the progress, experience and save tests a common base. The constructor puts fresh config
 * objects into the shared assets, and the accessors look their service up on each call, so they
 * still reach the right one after a relaunch. The levels config starts without worlds until a test
 * calls SetLevels or fills it by hand.
 */
#pragma once

// The player-state services in the real application context, over hand-made balance, booster
// and level assets and an in-memory store.

#include <memory>
#include <string>
#include <vector>

#include "MainContextFixture.h"
#include "engine/storage/KeyValueStore.h"
#include "game/Configs/BalanceConfig.h"
#include "game/Configs/BoosterConfig.h"
#include "game/Configs/LevelsConfig.h"
#include "game/Core/Signals.h"
#include "game/Managers/BoosterManager.h"
#include "game/Managers/CurrencyManager.h"
#include "game/Managers/PlayerXPManager.h"
#include "game/Managers/ProgressManager.h"
#include "game/Managers/SavesManager.h"
#include "game/Managers/StaminaService.h"
#include "game/Managers/StatsHelper.h"

namespace progresstest {

// Records the order in which signals arrive.
struct Journal {
    std::vector<std::string> events;
    void Note(std::string e) { events.push_back(std::move(e)); }
};

class ProgressFixture : public contexttest::MainContextTest {
protected:
    ProgressFixture() {
        assets->balanceConfig = std::make_shared<game::BalanceConfig>();
        assets->boosterConfig = std::make_shared<game::BoosterConfig>();
        assets->levelsConfig = std::make_shared<game::LevelsConfig>();
        using game::BoosterType;
        // The last number of a record is the amount a first launch grants: 2 Speed, 3 LevelUp, 0
        // Freezing and 1 Compass. The save tests spell these amounts out, so a change here must be
        // made there too.
        assets->boosterConfig->boosters = {
            {BoosterType::SpeedBooster, 10.0f, 300, 2, 2},
            {BoosterType::LevelUpBooster, 12.0f, 400, 1, 3},
            {BoosterType::FreezingBooster, 8.0f, 350, 9999, 0},
            {BoosterType::CompassBooster, 15.0f, 250, 9999, 1},
        };
    }

    engine::KeyValueStore& store() { return engine().store(); }
    game::ProgressManager& progress() { return Get<game::ProgressManager>(); }

    // One world of `count` levels, each with the given goals.
    void SetLevels(int count, std::vector<game::LevelGoal> goals) {
        std::vector<game::LevelsConfig::Level> levels;
        for (int i = 0; i < count; ++i) {
            // Names and paths follow the index, so a count of 2 gives L0 and L1, both with the
            // same goals.
            levels.emplace_back("L" + std::to_string(i), 60.0f, "levels/L" + std::to_string(i), 100, goals);
        }
        // The assignment replaces earlier worlds, so a second call does not append.
        assets->levelsConfig->worlds = {game::LevelsConfig::World("World", std::move(levels))};
    }
};

}  // namespace progresstest
