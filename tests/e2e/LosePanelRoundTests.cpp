// The lose panel in the booted game: the first level is left to run out of time, and the panel's
// buttons are pressed through the engine's input where the player would touch them.

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "GameBoot.h"
#include "engine/core/Application.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Platform.h"
#include "engine/platform/ScriptedPublisherSdk.h"
#include "engine/ui/Button.h"
#include "game/Views/Panels/LosePanel/LosePanelView.h"
#include "support/ScreenTap.h"

namespace {

constexpr int kFps = 60;

class LosePanelRoundTest : public e2e::GameBootTest {
protected:
    // The first level, entered directly by a player past the main tutorial.
    void BootFirstLevel() {
        auto store = engine::KeyValueStore::InMemory();
        store->SetString(
            "SaveData",
            R"({"progress":{"level":0,"game_num":0,"skipLobby":true,"completedTutorials":["Main"]}})");
        Boot(std::move(store));
        engine::Screen::SetSize(1080, 1920);
        sdk = &engine::Platform::Install(std::make_unique<engine::ScriptedPublisherSdk>());
    }
    static bool Loaded(const char* scene) { return engine::SceneManager::GetSceneByName(scene).isLoaded(); }
    // Ticks until `scene` is loaded or `seconds` have passed; the frames it took.
    int TickUntilLoaded(const char* scene, int seconds) {
        int frames = 0;
        while (!Loaded(scene) && frames < seconds * kFps) {
            Tick(1);
            ++frames;
        }
        return frames;
    }
    game::LosePanelView* OpenedLosePanel() {
        TickUntilLoaded("LosePanel", 100);
        Tick(kFps);  // the window grows in
        return engine::FindObjectOfType<game::LosePanelView>();
    }
    void Tap(const engine::Component* target) {
        ASSERT_TRUE(target);
        testsupport::TapCentre(*target, [this] { Tick(1); });
    }

    engine::ScriptedPublisherSdk* sdk = nullptr;
};

TEST_F(LosePanelRoundTest, ARevivedLevelRunsSixtySecondsMoreAndIsLostOnTimeAgain) {
    BootFirstLevel();
    game::LosePanelView* panel = OpenedLosePanel();
    ASSERT_TRUE(panel) << "the time-out opened no lose panel";
    ASSERT_TRUE(panel->extraTimePanel && panel->extraTimePanel->activeInHierarchy());

    Tap(panel->reviveRvButton.Get());
    Tap(panel->reviveRvButton.Get());
    EXPECT_EQ(sdk->openRewardedVideos(), 1u) << "the second tap waits for the running video";
    ASSERT_TRUE(sdk->CloseRewardedVideo(true));
    Tick(kFps);
    EXPECT_FALSE(Loaded("LosePanel"));
    EXPECT_TRUE(Loaded("GamePanel"));

    // Sixty more seconds of play, then the same panel again.
    const int frames = TickUntilLoaded("LosePanel", 70);
    EXPECT_TRUE(Loaded("LosePanel"));
    EXPECT_GT(frames, 55 * kFps);
    Tick(kFps);
    panel = engine::FindObjectOfType<game::LosePanelView>();
    ASSERT_TRUE(panel);
    EXPECT_TRUE(panel->extraTimePanel->activeInHierarchy());
    EXPECT_EQ(sdk->CountOf("ShowRewardedVideo"), 1u);
    EXPECT_TRUE(log_->errors().empty()) << log_->errors().front();
}

TEST_F(LosePanelRoundTest, ARetryRestartsTheLevelWithoutTheLobbyAndWithoutALife) {
    BootFirstLevel();
    game::LosePanelView* panel = OpenedLosePanel();
    ASSERT_TRUE(panel);
    const bool hadLives = engine_->store().HasKey("stamina.current");
    const int lives = engine_->store().GetInt("stamina.current");
    Tap(panel->closeButton.Get());
    ASSERT_TRUE(panel->levelFailedPanel->activeInHierarchy());
    Tap(panel->retryButton.Get());

    // Through the loading scene straight back into the level.
    TickUntilLoaded("LoadingScene", 5);
    ASSERT_TRUE(Loaded("LoadingScene"));
    TickUntilLoaded("GamePanel", 10);
    EXPECT_TRUE(Loaded("GamePanel"));
    Tick(kFps);
    EXPECT_FALSE(Loaded("LobbyPanel"));
    EXPECT_FALSE(Loaded("LosePanel"));
    // The flag the retry set was spent by the start it was set for.
    EXPECT_NE(engine_->store().GetString("SaveData").find("\"skipLobby\":false"), std::string::npos)
        << engine_->store().GetString("SaveData");
    EXPECT_EQ(engine_->store().HasKey("stamina.current"), hadLives);
    EXPECT_EQ(engine_->store().GetInt("stamina.current"), lives);
}

}  // namespace
