/*
 * Times SavesManager::Save() alone, with everything it needs prepared before the loop. An engine
 * comes first, then a Config component with booster and level configs, then a binder that holds
 * the signals and managers as singletons. The ProgressManager from that binder is filled with
 * values, so that there is real progress to save. Teardown has a fixed order: the binder, the
 * Config instance pointer, then the engine.
 */
#include <memory>

#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/Configs/BoosterConfig.h"
#include "game/Configs/LevelsConfig.h"
#include "game/Core/Config.h"
#include "game/Core/Signals.h"
#include "game/Managers/ProgressManager.h"
#include "game/Managers/SavesManager.h"
#include "ioc/InjectionBinder.h"

namespace {

// One SavesManager::Save() of a full document: build, write compactly, store and flush (the
// in-memory store, so this is the game's own cost; the file store adds one SQLite transaction).
void BM_SavesManagerSave(benchmark::State& state) {
    engine::Log::SetStdoutEnabled(false);
    engine::Engine engine;
    engine::Log::SetStdoutEnabled(false);
    auto& config = engine::GameObject::Create("Config").AddComponent<game::Config>();
    auto assets = std::make_shared<game::LoadedConfigs>();
    assets->boosterConfig = std::make_shared<game::BoosterConfig>();
    assets->levelsConfig = std::make_shared<game::LevelsConfig>();
    config.SetConfigs(assets);
    {
        // The inner block ends the binder's life before the Config pointer is cleared and the
        // engine goes, so its teardown runs while both still exist.
        ioc::InjectionBinder binder;
        config.OnBinding(binder);
        binder.Bind<game::SavesLoadedSignal>().ToSingleton();
        binder.Bind<game::WinLevelSignal>().ToSingleton();
        binder.Bind<game::GoalsRefreshedSignal>().ToSingleton();
        binder.Bind<game::LevelPassedSignal>().ToSingleton();
        binder.Bind<game::SendFlyingGoal>().ToSingleton();
        binder.Bind<game::StartWaitWinLevel>().ToSingleton();
        binder.Bind<game::ProgressManager>().ToSingleton();
        binder.Bind<game::SavesManager>().ToSingleton();
        auto& progress = binder.Get<game::ProgressManager>();
        progress.Level = 42;
        progress.FirstLaunchCompleted = true;
        (*progress.Currencies)[game::CurrencyType::Soft] = 123456;
        for (auto type : {game::BoosterType::LevelUpBooster, game::BoosterType::SpeedBooster,
                          game::BoosterType::CompassBooster, game::BoosterType::FreezingBooster}) {
            (*progress.BoosterCounts)[type] = 7;
        }
        progress.GameNum = 41;
        progress.RewardInLobby = 250;
        progress.CompletedTutorials = {game::TutorialType::Main, game::TutorialType::LevelUpBooster,
                                       game::TutorialType::SpeedBooster};
        auto& saves = binder.Get<game::SavesManager>();
        // Both managers are resolved above, so construction and injection stay outside the
        // measured time.
        for (auto _ : state) saves.Save();
    }
    // The static pointer would outlive the local engine, so it is cleared once the binder is gone.
    game::Config::Instance = nullptr;
}
BENCHMARK(BM_SavesManagerSave);

}  // namespace
