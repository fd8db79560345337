#pragma once

// A hand-built application context for the level flow: the services, signals and command
// bindings the four level commands and the analytics reports need, over a two-level catalogue,
// an in-memory store and a scripted publisher SDK.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/platform/Platform.h"
#include "engine/platform/ScriptedPublisherSdk.h"
#include "game/Commands/LoseLevelCommand.h"
#include "game/Commands/ReviveCommand.h"
#include "game/Commands/StartLevelCommand.h"
#include "game/Commands/WinLevelCommand.h"
#include "game/Configs/LevelsConfig.h"
#include "game/Core/Config.h"
#include "game/Core/ScenesLoader.h"
#include "game/Core/Signals.h"
#include "game/Managers/AnalyticsManager.h"
#include "game/Managers/CurrencyManager.h"
#include "game/Managers/IStaminaService.h"
#include "game/Managers/PauseManager.h"
#include "game/Managers/ProgressManager.h"
#include "game/Managers/SavesManager.h"
#include "game/Managers/StaminaService.h"
#include "game/Utils/CoroutineExecutor.h"
#include "game/Utils/Timer.h"
#include "game/Utils/TimerManager.h"
#include "ioc/CommandBinder.h"
#include "ioc/InjectionBinder.h"
#include "support/EngineTest.h"

namespace levelflow {

// Quarter seconds are exact in binary: timers land on 0 exactly.
inline constexpr float kStep = 0.25f;

class LevelFlowTest : public testsupport::EngineTest {
protected:
    LevelFlowTest() {
        sdk = &engine::Platform::Install(std::make_unique<engine::ScriptedPublisherSdk>());
        RegisterLevelAsset("levels/Test_A");
        RegisterLevelAsset("levels/Test_B");
        levels = std::make_shared<game::LevelsConfig>();
        levels->worlds.push_back(game::LevelsConfig::World(
            "World1", {game::LevelsConfig::Level("A", 90.0f, "levels/Test_A", 25, {KillOne()}),
                       game::LevelsConfig::Level("B", 120.0f, "levels/Test_B", 40, {KillOne()})}));
        config = &engine::GameObject::Create("Config").AddComponent<game::Config>();
        auto assets = std::make_shared<game::LoadedConfigs>();
        assets->levelsConfig = levels;
        config->SetConfigs(assets);
        config->OnBinding(injection);
        engine::GameObject::Create("CoroutineExecutor").AddComponent<game::CoroutineExecutor>();

        commands.Bind<game::LevelStartedSignal>().To<game::StartLevelCommand>();
        commands.Bind<game::WinLevelSignal>().To<game::WinLevelCommand>();
        commands.Bind<game::LoseLevelSignal>().To<game::LoseLevelCommand>();
        commands.Bind<game::ReviveSignal>().To<game::ReviveCommand>();
        injection.Bind<game::GameInitedSignal>().ToSingleton();
        injection.Bind<game::SavesLoadedSignal>().ToSingleton();
        injection.Bind<game::OnCurrencyAmountUpdatedSignal>().ToSingleton();
        injection.Bind<game::CurrencyAddedSignal>().ToSingleton();
        injection.Bind<game::GamePauseWithDelaySignal>().ToSingleton();
        injection.Bind<game::BlockInputSignal>().ToSingleton();
        injection.Bind<game::GoalsRefreshedSignal>().ToSingleton();
        injection.Bind<game::LevelPassedSignal>().ToSingleton();
        injection.Bind<game::SendFlyingGoal>().ToSingleton();
        injection.Bind<game::StartWaitWinLevel>().ToSingleton();
        injection.Bind<game::StaminaChangedSignal>().ToSingleton();
        injection.Bind<game::OnSceneViewLoadedSignal>().ToSingleton();
        injection.Bind<game::OnSceneViewUnloadedSignal>().ToSingleton();
        injection.Bind<game::ProgressManager>().ToSingleton();
        injection.Bind<game::SavesManager>().ToSingleton();
        injection.Bind<game::ScenesLoader>().ToSingleton();
        injection.Bind<game::CurrencyManager>().ToSingleton();
        injection.Bind<game::PauseManager>().ToSingleton();
        injection.Bind<game::TimerManager>().ToSingleton();
        injection.Bind<game::AnalyticsManager>().ToSingleton();
        injection.Bind<game::IStaminaService>().To<game::StaminaService>().ToSingleton();

        progress = &injection.Get<game::ProgressManager>();
        injection.Get<game::CurrencyManager>().Init();
        injection.Get<game::PauseManager>().Init();
        injection.Get<game::AnalyticsManager>().Init();
        injection.Get<game::SavesManager>().Load();
        stamina = &injection.Get<game::IStaminaService>();
        stamina->Init();
        injection.Get<game::LoseLevelSignal>().AddListener(
            [this](game::LoseReason reason) { loses.push_back(reason); });
        sdk->ClearCalls();
        log().Clear();
    }

    static game::LevelGoal KillOne() {
        game::LevelGoal goal;
        goal.Type = game::GoalType::KillUnit;
        goal.Level = 0;
        goal.Count = 1;
        return goal;
    }
    static void RegisterLevelAsset(const std::string& path) {
        auto asset = std::make_shared<engine::TextAsset>();
        asset->name = path;
        asset->text = "{}";
        engine::Resources::Register(path, asset);
    }

    void GameSeconds(float seconds) { Tick(static_cast<int>(seconds / kStep), kStep); }
    game::Timer& GameTimer() { return injection.Get<game::TimerManager>().GetTimer("Game"); }
    template <class S, class... A>
    void Dispatch(A... args) {
        injection.Get<S>().Dispatch(args...);
    }
    bool PanelRequested(game::SceneType type) {
        for (const auto& info : injection.Get<game::ScenesLoader>().loadingSceneInfos) {
            if (info->Type == type) return true;
        }
        return false;
    }
    std::vector<std::string> AnalyticsLines() {
        std::vector<std::string> out;
        for (const auto& line : log().lines()) {
            if (line.message.rfind("[Analytics] ", 0) == 0) out.push_back(line.message);
        }
        return out;
    }

    engine::ScriptedPublisherSdk* sdk = nullptr;
    std::shared_ptr<game::LevelsConfig> levels;
    game::Config* config = nullptr;
    ioc::InjectionBinder injection;
    ioc::CommandBinder commands{injection};
    game::ProgressManager* progress = nullptr;
    game::IStaminaService* stamina = nullptr;
    std::vector<game::LoseReason> loses;
};

}  // namespace levelflow
