/*
 * Opens the lobby on shipped data and counts what it sets off. The constructor registers
 * components and scenes, hands the engine a clock that stands still until moved, and listens to
 * three signals. A test stores lives or progress first, then calls OpenLobby, because the lobby
 * sets up the lives while it opens. Frame time and wall time are moved separately, by Tick and by
 * clock->Advance. The counters run from construction on, so a test resets them or notes their
 * value before the step it measures.
 */
#pragma once

// The lobby in the real context: the shipped lobby and settings templates, the panels it opens
// as bare scenes, a wall clock the test moves, and a record of level starts and panel requests.

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "LevelFlowFixture.h"
#include "engine/core/Clock.h"
#include "engine/core/Find.h"
#include "engine/core/SceneManager.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/Core/ConfigsLoader.h"
#include "game/Configs/PanelsConfig.h"
#include "game/Managers/StaminaService.h"
#include "game/Scenes/PanelScenes.h"
#include "game/Utils/SafeAreaHelper.h"
#include "game/Views/Panels/Base/PanelComponents.h"
#include "game/Views/Panels/LobbyPanel/LobbyComponents.h"
#include "game/Views/Panels/LobbyPanel/LobbyPanelView.h"

namespace lobbytest {

using game::SceneType;
using namespace std::chrono_literals;

// 2026-05-01T12:00:00Z
inline const engine::UtcTime kNow = engine::UtcTime(std::chrono::sys_days{std::chrono::year{2026} / 5 / 1} + 12h);
// Seconds per frame: eleven frames make 1.1 s, enough for one tick of the lives.
inline constexpr float kFrame = 0.1f;

class LobbyTest : public levelflow::LevelFlowTest {
protected:
    LobbyTest() {
        // Set ahead of the rest, so that whatever is loaded later is looked up among the source
        // assets.
        engine().resources().SetRoot(SKYSTRIKE_SOURCE_ASSETS);
        game::RegisterSafeAreaHelper();
        game::RegisterPanelComponents();
        game::RegisterLobbyComponents();
        for (SceneType type : {SceneType::LobbyPanel, SceneType::SettingsPanel, SceneType::RefillLives,
                               SceneType::RewardPanel}) {
            // The type is captured by value, since the builder runs when the scene is loaded, long
            // after the loop variable is gone.
            engine::SceneManager::RegisterScene(std::string(ToString(type)),
                                                [type](engine::Scene scene) { game::BuildPanelScene(type, scene); });
        }
        // One plain object is enough here, as the tests ask only whether this scene is loaded.
        engine::SceneManager::RegisterScene("GamePanel", [](engine::Scene) { engine::GameObject::Create("Hud"); });
        // The shipped pause rules: neither the lobby nor what it opens pauses.
        assets->panelsConfig = game::ConfigsLoader::LoadAll()->panelsConfig;

        auto owned = std::make_unique<engine::ManualClock>(kNow);
        // The pointer is taken before the move. The engine owns the clock from then on, and the
        // fixture merely moves it.
        clock = owned.get();
        engine().SetClock(std::move(owned));
        Get<game::LevelStartedSignal>().AddListener([this] { ++levelStarts; });
        Get<game::OnSceneViewLoadedSignal>().AddListener([this](const game::SceneInfoPtr& info) {
            if (info) loaded.push_back(info->Type);
        });
        Get<game::StaminaChangedSignal>().AddListener([this](int, game::OptionalTimeSpan) { ++staminaAnnouncements; });
    }

    // Has to run before OpenLobby. The stamp is the moment from which the wait for the next life
    // counts, so an earlier stamp means less time left.
    void StoreLives(int lives, engine::UtcTime stamp) {
        engine().store().SetInt(game::StaminaService::KEY_CUR, lives);
        engine().store().SetString(game::StaminaService::KEY_STAMP, game::StaminaService::FormatRoundTrip(stamp));
    }
    // Loads the lobby through the loader and runs its first frame.
    game::LobbyPanelView& OpenLobby() {
        Get<game::ScenesLoader>().LoadScene(SceneType::LobbyPanel);
        // Four frames let the load finish but add up to only 0.4 s, short of the second that ticks
        // the lives.
        Tick(4, kFrame);
        auto* view = engine::FindObjectOfType<game::LobbyPanelView>();
        EXPECT_TRUE(view) << "the lobby did not load";
        return *view;
    }
    static bool IsLoaded(SceneType type) {
        return engine::SceneManager::GetSceneByName(std::string(ToString(type))).isLoaded();
    }
    // A missing text gives a readable mismatch in the test output where reading through an empty
    // handle would not.
    static std::string TextOf(const engine::Handle<engine::Text>& text) { return text ? text->text : "<none>"; }
    // Calls the button's handler directly, without input or layout. A failed ASSERT leaves only
    // this function, and the test that called it goes on.
    static void Press(const engine::Handle<engine::Button>& button) {
        ASSERT_TRUE(button);
        button->onClick.Invoke();
    }
    int Soft() { return (*Get<game::CurrencyManager>().Currencies())[game::CurrencyType::Soft]; }

    engine::ManualClock* clock = nullptr;
    int levelStarts = 0;
    int staminaAnnouncements = 0;
    std::vector<SceneType> loaded;
};

}  // namespace lobbytest
