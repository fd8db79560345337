#pragma once

// A small context for the player-state services: a Config with hand-made assets, the shared
// routine runner, every signal they use and the services as singletons, over an in-memory store.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/storage/KeyValueStore.h"
#include "game/Configs/BalanceConfig.h"
#include "game/Configs/BoosterConfig.h"
#include "game/Configs/LevelsConfig.h"
#include "game/Core/Config.h"
#include "game/Core/Signals.h"
#include "game/Managers/BoosterManager.h"
#include "game/Managers/CurrencyManager.h"
#include "game/Managers/PlayerXPManager.h"
#include "game/Managers/ProgressManager.h"
#include "game/Managers/SavesManager.h"
#include "game/Managers/StaminaService.h"
#include "game/Managers/StatsHelper.h"
#include "game/Utils/CoroutineExecutor.h"
#include "ioc/InjectionBinder.h"
#include "support/EngineTest.h"

namespace progresstest {

// Records the order in which signals arrive.
struct Journal {
    std::vector<std::string> events;
    void Note(std::string e) { events.push_back(std::move(e)); }
};

class ProgressFixture : public testsupport::EngineTest {
protected:
    ProgressFixture() {
        config = &engine::GameObject::Create("Config").AddComponent<game::Config>();
        assets->balanceConfig = std::make_shared<game::BalanceConfig>();
        assets->boosterConfig = std::make_shared<game::BoosterConfig>();
        assets->levelsConfig = std::make_shared<game::LevelsConfig>();
        config->SetConfigs(assets);
        using game::BoosterType;
        assets->boosterConfig->boosters = {
            {BoosterType::SpeedBooster, 10.0f, 300, 2, 2},
            {BoosterType::LevelUpBooster, 12.0f, 400, 1, 3},
            {BoosterType::FreezingBooster, 8.0f, 350, 9999, 0},
            {BoosterType::CompassBooster, 15.0f, 250, 9999, 1},
        };
        runner = &engine::GameObject::Create("Runner").AddComponent<game::CoroutineExecutor>();

        config->OnBinding(*binder);
        Bind<game::SavesLoadedSignal, game::WinLevelSignal, game::GoalsRefreshedSignal, game::LevelPassedSignal,
             game::SendFlyingGoal, game::StartWaitWinLevel, game::OnCurrencyAmountUpdatedSignal,
             game::CurrencyAddedSignal, game::StaminaChangedSignal, game::AddedBoosterSignal,
             game::BoosterActivatedSignal, game::BoosterDeactivatedSignal, game::OnPlayerXPUpdatedSignal,
             game::OnPlayerLevelUpSignal, game::ProgressManager, game::SavesManager, game::CurrencyManager,
             game::BoosterManager, game::PlayerXPManager, game::StatsHelper>();
        binder->Bind<game::IStaminaService>().To<game::StaminaService>().ToSingleton();
    }
    ~ProgressFixture() override {
        binder.reset();
        game::Config::Instance = nullptr;
    }

    template <class... T>
    void Bind() {
        (binder->Bind<T>().ToSingleton(), ...);
    }
    template <class T>
    T& Get() {
        return binder->Get<T>();
    }

    engine::KeyValueStore& store() { return engine().store(); }
    game::ProgressManager& progress() { return Get<game::ProgressManager>(); }

    // One world of `count` levels, each with the given goals.
    void SetLevels(int count, std::vector<game::LevelGoal> goals) {
        std::vector<game::LevelsConfig::Level> levels;
        for (int i = 0; i < count; ++i) {
            levels.emplace_back("L" + std::to_string(i), 60.0f, "levels/L" + std::to_string(i), 100, goals);
        }
        assets->levelsConfig->worlds = {game::LevelsConfig::World("World", std::move(levels))};
    }

    std::unique_ptr<ioc::InjectionBinder> binder = std::make_unique<ioc::InjectionBinder>();
    // The test's own handle on the assets the Config shares (read-only there).
    std::shared_ptr<game::LoadedConfigs> assets = std::make_shared<game::LoadedConfigs>();
    game::Config* config = nullptr;
    game::CoroutineExecutor* runner = nullptr;
};

}  // namespace progresstest
