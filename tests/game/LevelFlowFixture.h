/*
 * Prepares a running set of game services for tests that play through levels. The constructor
 * installs the SDK, registers the level assets and sets the catalogue before it initialises the
 * services, then clears the recorded SDK calls and the log. A test then sends signals with
 * Dispatch, moves time on with GameSeconds, and reads the outcome from loses, the analytics lines
 * or the requested panels.
 */
#pragma once

// The level flow in the real application context: its services and level commands over a
// two-level catalogue, an in-memory store and a scripted publisher SDK.

#include <memory>
#include <string>
#include <vector>

#include "MainContextFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/platform/Platform.h"
#include "engine/platform/ScriptedPublisherSdk.h"
#include "game/Configs/LevelsConfig.h"
#include "game/Core/ScenesLoader.h"
#include "game/Core/Signals.h"
#include "game/Managers/AnalyticsManager.h"
#include "game/Managers/CurrencyManager.h"
#include "game/Managers/IStaminaService.h"
#include "game/Managers/PauseManager.h"
#include "game/Managers/ProgressManager.h"
#include "game/Managers/SavesManager.h"
#include "game/Utils/Timer.h"
#include "game/Utils/TimerManager.h"

namespace levelflow {

// Quarter seconds are exact in binary: timers land on 0 exactly.
inline constexpr float kStep = 0.25f;

class LevelFlowTest : public contexttest::MainContextTest {
protected:
    LevelFlowTest() {
        sdk = &engine::Platform::Install(std::make_unique<engine::ScriptedPublisherSdk>());
        RegisterLevelAsset("levels/Test_A");
        RegisterLevelAsset("levels/Test_B");
        levels = std::make_shared<game::LevelsConfig>();
        levels->worlds.push_back(game::LevelsConfig::World(
            "World1", {game::LevelsConfig::Level("A", 90.0f, "levels/Test_A", 25, {KillOne()}),
                       game::LevelsConfig::Level("B", 120.0f, "levels/Test_B", 40, {KillOne()})}));
        assets->levelsConfig = levels;

        // What the start-up commands would have done by the time a level runs.
        progress = &Get<game::ProgressManager>();
        Get<game::CurrencyManager>().Init();
        Get<game::PauseManager>().Init();
        Get<game::AnalyticsManager>().Init();
        Get<game::SavesManager>().Load();
        stamina = &Get<game::IStaminaService>();
        stamina->Init();
        // The listener captures this fixture, so the signal must not be dispatched after the
        // fixture is gone. Reasons are kept in the order they arrive.
        Get<game::LoseLevelSignal>().AddListener([this](game::LoseReason reason) { loses.push_back(reason); });
        // Start-up itself may call the SDK and write to the log; clearing both here lets a test
        // count only what it causes.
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
        // LevelDescription::Read refuses this text for its missing objects array, so a test that
        // needs a readable level has to supply other text.
        asset->text = "{}";
        engine::Resources::Register(path, asset);
    }

    // The tick count is cut to a whole number: 1 second gives 4 ticks, but 0.3 gives 1 tick and so
    // only 0.25 seconds. Pass multiples of kStep.
    void GameSeconds(float seconds) { Tick(static_cast<int>(seconds / kStep), kStep); }
    game::Timer& GameTimer() { return Get<game::TimerManager>().GetTimer("Game"); }
    template <class S, class... A>
    void Dispatch(A... args) {
        Get<S>().Dispatch(args...);
    }
    bool PanelRequested(game::SceneType type) {
        for (const auto& info : Get<game::ScenesLoader>().loadingSceneInfos) {
            if (info->Type == type) return true;
        }
        return false;
    }
    std::vector<std::string> AnalyticsLines() {
        std::vector<std::string> out;
        for (const auto& line : log().lines()) {
            // Searching backwards from position 0 can match only at the very start, which makes
            // this a prefix test.
            if (line.message.rfind("[Analytics] ", 0) == 0) out.push_back(line.message);
        }
        return out;
    }

    // These raw pointers own nothing; the SDK, for one, was handed over to the platform.
    engine::ScriptedPublisherSdk* sdk = nullptr;
    std::shared_ptr<game::LevelsConfig> levels;
    game::ProgressManager* progress = nullptr;
    game::IStaminaService* stamina = nullptr;
    std::vector<game::LoseReason> loses;
};

}  // namespace levelflow
