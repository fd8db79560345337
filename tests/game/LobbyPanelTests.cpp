/*
 * Follows the lobby from opening to the start of a level and checks both what it shows and what it
 * spends. The wording of the lives line is tested by itself first, then inside an open lobby whose
 * clock is moved. Cases put lives, reward or level in place before OpenLobby, since the lobby
 * takes them up while it opens. After a press or a signal a few frames are run, so that scenes
 * have time to load and unload before they are checked.
 */
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LobbyFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Application.h"
#include "game/Ads/AdPlacements.h"
#include "game/Configs/BoosterConfig.h"
#include "game/Managers/InterManager.h"
#include "game/Views/Panels/LobbyPanel/LobbyPanelMediator.h"
#include "game/Views/UI/CurrencyPanelView.h"
#include "support/CaseName.h"

namespace {

using namespace lobbytest;
using game::OptionalTimeSpan;
using Ms = std::chrono::milliseconds;

// ---- the lives line ----

struct StateTextCase {
    std::string name;
    int current;
    // Empty is not the same as zero: without a time the line reads "FULL" even with 2 of 5 lives,
    // while a time below zero reads "00:00".
    OptionalTimeSpan toNext;
    std::string expected;
};

// GoogleTest finds this function through the argument's type and prints the case by name, not as
// raw bytes.
void PrintTo(const StateTextCase& c, std::ostream* os) { *os << c.name; }

class StaminaStateTextTest : public ::testing::TestWithParam<StateTextCase> {};

// The maximum is 5 in every case, and reaching it wins over a given time. Otherwise the time is
// cut to whole seconds and split into minutes and seconds, with no hours: 245,000 ms is 4 * 60 + 5
// s, so "04:05"; 59,999 ms is "00:59"; 75 minutes stay "75:00".
TEST_P(StaminaStateTextTest, ReadsFullOrMinutesAndSeconds) {
    const StateTextCase& c = GetParam();
    EXPECT_EQ(game::StaminaStateText(c.current, 5, c.toNext), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StaminaStateTextTest,
    ::testing::Values(StateTextCase{"none left four minutes five to go", 0, Ms(245'000), "04:05"},
                      StateTextCase{"a fraction of a second is dropped", 3, Ms(59'999), "00:59"},
                      StateTextCase{"whole minutes past an hour", 1, Ms(75 * 60'000), "75:00"},
                      StateTextCase{"a negative time reads zero", 2, Ms(-3'000), "00:00"},
                      StateTextCase{"no time given", 2, std::nullopt, "FULL"},
                      StateTextCase{"at the maximum", 5, Ms(10'000), "FULL"},
                      StateTextCase{"above the maximum", 7, Ms(10'000), "FULL"}),
    [](const auto& testCase) { return testsupport::CaseName(testCase.param.name); });

// ---- the lobby's texts from the stored lives and a moving clock ----

struct LivesCase {
    std::string name;
    int stored;
    std::chrono::seconds toNext;  // from kNow
    std::string count, state;
    // Five seconds later, once the lobby has ticked.
    std::string laterCount, laterState;
};

void PrintTo(const LivesCase& c, std::ostream* os) { *os << c.name; }

// LobbyTest already is a GoogleTest fixture, so the parameter comes through WithParamInterface;
// TestWithParam would bring in a second Test base.
class LobbyLivesTest : public LobbyTest, public ::testing::WithParamInterface<LivesCase> {};

TEST_P(LobbyLivesTest, ShowsTheCountAndTheCountdownAndFollowsTheClock) {
    const LivesCase& c = GetParam();
    // Turns the time left into the stamp it stands for. An interval lasts 15 minutes, so 245 s to
    // go means that the wait began 900 - 245 = 655 s before kNow.
    StoreLives(c.stored, kNow - (game::StaminaService::kRegenInterval - c.toNext));
    // The stored level counts from 0 and the text from 1.
    progress->Level = 4;
    game::LobbyPanelView& lobby = OpenLobby();
    EXPECT_EQ(TextOf(lobby.levelText), "Level 5");
    EXPECT_EQ(TextOf(lobby.staminaCountText), c.count);
    EXPECT_EQ(TextOf(lobby.staminaStateText), c.state);

    // Moving the clock changes no text by itself; the lobby has to tick, and eleven frames gather
    // the second it needs. With 3 s to go, 5 s bring one life and leave 2 s of the next wait used,
    // hence "14:58". If that life is the fifth, the countdown gives way to "FULL".
    clock->Advance(5s);
    Tick(11, kFrame);
    EXPECT_EQ(TextOf(lobby.staminaCountText), c.laterCount);
    EXPECT_EQ(TextOf(lobby.staminaStateText), c.laterState);
}

INSTANTIATE_TEST_SUITE_P(Cases, LobbyLivesTest,
                         ::testing::Values(LivesCase{"none left", 0, 245s, "0", "04:05", "0", "04:00"},
                                           LivesCase{"full", 5, 0s, "5", "FULL", "5", "FULL"},
                                           LivesCase{"above the maximum", 7, 0s, "5", "FULL", "5", "FULL"},
                                           LivesCase{"the last life comes back", 4, 3s, "4", "00:03", "5", "FULL"},
                                           LivesCase{"one more of several", 2, 3s, "2", "00:03", "3", "14:58"}),
                         [](const auto& testCase) { return testsupport::CaseName(testCase.param.name); });

// Counts ticks through the stamina signal, which goes out once for each tick.
TEST_F(LobbyTest, TheLivesAreTickedOnRealTimeAtMostOncePerFrameOnceASecondHasGathered) {
    StoreLives(3, kNow);
    OpenLobby();
    // With game time at a standstill, the frames below can only tick the lives through unscaled
    // time.
    EXPECT_EQ(engine::Time::timeScale(), 0.0f) << "the world behind the lobby stands still";
    // Opening the lobby announces the lives too, so the count starts from here and not from 0.
    const int atOpen = staminaAnnouncements;
    ASSERT_GT(atOpen, 0) << "the lobby initialises the lives, which announces them";

    // A long frame gives one tick and its surplus is dropped: after 3.5 s, the next 0.5 s gives
    // none, which it would if 2.5 s had been carried over. Two halves then make a full second, and
    // 0.9 s is again too short.
    const struct {
        float frame;
        int ticks;
    } frames[] = {{1.0f, 1}, {3.5f, 1}, {0.5f, 0}, {0.5f, 1}, {0.9f, 0}};
    int expected = atOpen;
    for (const auto& f : frames) {
        Tick(1, f.frame);
        expected += f.ticks;
        EXPECT_EQ(staminaAnnouncements, expected) << "after a frame of " << f.frame << " s";
    }
}

// ---- the reward ----

TEST_F(LobbyTest, TheRewardIsCountedIntoTheBalanceOnceAndClearedInTheSave) {
    // 100 coins plus a reward of 25 must make 125. The balance is right as soon as the lobby is
    // open, while the counter on screen still runs up to it.
    Get<game::CurrencyManager>().AddCurrency(game::CurrencyType::Soft, 100);
    progress->RewardInLobby = 25;
    game::LobbyPanelView& lobby = OpenLobby();
    ASSERT_TRUE(lobby.rewardGo);
    EXPECT_TRUE(lobby.rewardGo->activeSelf());
    EXPECT_EQ(TextOf(lobby.rewardCountText), "+25");
    EXPECT_EQ(Soft(), 125);
    EXPECT_EQ(progress->RewardInLobby, 0);

    auto* counter = lobby.gameObject().GetComponentInChildren<game::CurrencyPanelView>();
    ASSERT_TRUE(counter);
    // Three seconds of frames let the counter finish before its text is read.
    Tick(30, kFrame);
    EXPECT_FALSE(counter->IsCounting());
    EXPECT_EQ(TextOf(counter->currencyText), "125");

    // What the next run finds.
    Relaunch();
    Get<game::CurrencyManager>().Init();
    Get<game::SavesManager>().Load();
    // Zero after the relaunch shows that the cleared reward reached the save. Were it cleared only
    // in memory, the next lobby would pay the 25 again.
    EXPECT_EQ(Get<game::ProgressManager>().RewardInLobby, 0);
    EXPECT_EQ(Soft(), 125);
}

TEST_F(LobbyTest, ALobbyWithoutARewardPaysNothingAndHidesTheBadge) {
    Get<game::CurrencyManager>().AddCurrency(game::CurrencyType::Soft, 100);
    progress->RewardInLobby = 25;
    OpenLobby();
    Get<game::ScenesLoader>().UnloadScene(SceneType::LobbyPanel);
    Tick(2, kFrame);
    // Makes sure that the second opening builds a new lobby and that the search does not find the
    // first one.
    ASSERT_FALSE(IsLoaded(SceneType::LobbyPanel));

    game::LobbyPanelView& again = OpenLobby();
    EXPECT_EQ(Soft(), 125) << "paid once";
    ASSERT_TRUE(again.rewardGo);
    EXPECT_FALSE(again.rewardGo->activeSelf());
}

// ---- play ----

struct PlayCase {
    std::string name;
    int lives;
    bool starts;
};

void PrintTo(const PlayCase& c, std::ostream* os) { *os << c.name; }

class LobbyPlayTest : public LobbyTest, public ::testing::WithParamInterface<PlayCase> {};

// With a life to spend, one is taken, the level starts once and GamePanel replaces the lobby. With
// none, the lobby stays, RefillLives opens and game time remains stopped.
TEST_P(LobbyPlayTest, PlaySpendsALifeAndStartsTheLevelOrAsksForLives) {
    const PlayCase& c = GetParam();
    StoreLives(c.lives, kNow);
    game::LobbyPanelView& lobby = OpenLobby();
    // The offer is reported by opening the lobby, before play is pressed, and also when there are
    // no lives.
    EXPECT_EQ(sdk->CallsOf("ReportInterstitialOffer"),
              (std::vector<engine::ScriptedPublisherSdk::Call>{
                  {"ReportInterstitialOffer", {std::string(game::AdPlacements::LevelStarted), ""}}}));
    // Starts signalled before the press must not count.
    levelStarts = 0;

    Press(lobby.playButton);
    Tick(4, kFrame);
    EXPECT_EQ(stamina->Current(), c.starts ? c.lives - 1 : c.lives);
    EXPECT_EQ(levelStarts, c.starts ? 1 : 0);
    EXPECT_EQ(IsLoaded(SceneType::GamePanel), c.starts);
    EXPECT_EQ(IsLoaded(SceneType::LobbyPanel), !c.starts);
    EXPECT_EQ(IsLoaded(SceneType::RefillLives), !c.starts);
    EXPECT_EQ(engine::Time::timeScale(), c.starts ? 1.0f : 0.0f) << "game time runs from the moment play succeeds";
}

INSTANTIATE_TEST_SUITE_P(Cases, LobbyPlayTest,
                         ::testing::Values(PlayCase{"the last life", 1, true}, PlayCase{"a full set", 5, true},
                                           PlayCase{"no lives", 0, false}),
                         [](const auto& testCase) { return testsupport::CaseName(testCase.param.name); });

// On a device the level waits for the interstitial to close; a lobby gone by then starts nothing.
class LobbyInterstitialTest : public LobbyTest, public ::testing::WithParamInterface<bool> {
protected:
    // The base constructor has already run when these settings change. Init comes after both, so
    // the manager starts out with the device's values.
    LobbyInterstitialTest() {
        engine().settings().isDevelopment = false;
        engine().settings().platform = engine::RuntimePlatform::Android;
        Get<game::InterManager>().Init();
    }
};

// The life and the level start both wait for the close. No lives are stored here, so the count
// begins at 5 and ends at 4 if the lobby is still up, or stays at 5 if it is gone.
TEST_P(LobbyInterstitialTest, TheLevelStartsWhenTheInterstitialClosesOnlyIfTheLobbyIsStillThere) {
    const bool lobbyStays = GetParam();
    game::LobbyPanelView& lobby = OpenLobby();
    levelStarts = 0;
    Press(lobby.playButton);
    Tick(2, kFrame);
    EXPECT_EQ(sdk->CountOf("ShowInterstitial"), 1u);
    EXPECT_EQ(stamina->Current(), 5) << "nothing is spent while the interstitial is up";
    EXPECT_EQ(levelStarts, 0);

    if (!lobbyStays) {
        Get<game::ScenesLoader>().UnloadScene(SceneType::LobbyPanel);
        Tick(2, kFrame);
        ASSERT_FALSE(IsLoaded(SceneType::LobbyPanel));
    }
    // Succeeds in both cases, so unloading the lobby has not closed the interstitial along the
    // way.
    ASSERT_TRUE(sdk->CloseInterstitial());
    Tick(4, kFrame);
    EXPECT_EQ(stamina->Current(), lobbyStays ? 4 : 5);
    EXPECT_EQ(levelStarts, lobbyStays ? 1 : 0);
    EXPECT_EQ(IsLoaded(SceneType::GamePanel), lobbyStays);
}

INSTANTIATE_TEST_SUITE_P(Cases, LobbyInterstitialTest, ::testing::Bool(),
                         [](const auto& testCase) { return std::string(testCase.param ? "LobbyUp" : "LobbyGone"); });

// ---- the booster reward after a win ----

struct BoosterRewardCase {
    std::string name;
    bool isWinForReward;
    int level;
    // The scene whose unloading is announced to the open lobby; the reward panel follows only for
    // LoadingScene.
    SceneType unloaded;
    bool rewardPanel;
};

void PrintTo(const BoosterRewardCase& c, std::ostream* os) { *os << c.name; }

class LobbyBoosterRewardTest : public LobbyTest, public ::testing::WithParamInterface<BoosterRewardCase> {};

// Three things must come together: the win flag, a level at which a booster is set, and
// LoadingScene as the scene that went. Each case without a panel breaks exactly one of them.
TEST_P(LobbyBoosterRewardTest, TheRewardPanelFollowsTheRestartOfAWinThatReachesABoostersLevel) {
    const BoosterRewardCase& c = GetParam();
    auto boosters = std::make_shared<game::BoosterConfig>();
    // The fourth argument is the level that brings the panel up, here 2 and 4, so level 3 falls
    // between the two.
    boosters->boosters = {game::BoosterConfig::Booster(game::BoosterType::SpeedBooster, 10, 100, 2, 1),
                          game::BoosterConfig::Booster(game::BoosterType::LevelUpBooster, 10, 100, 4, 1)};
    assets->boosterConfig = boosters;
    progress->IsWinForReward = c.isWinForReward;
    progress->Level = c.level;
    OpenLobby();

    // The signal is sent by hand, so no real loading scene has to come and go.
    auto info = std::make_shared<game::SceneInfo>();
    info->Type = c.unloaded;
    Get<game::OnSceneViewUnloadedSignal>().Dispatch(info);
    Tick(4, kFrame);
    EXPECT_EQ(IsLoaded(SceneType::RewardPanel), c.rewardPanel);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LobbyBoosterRewardTest,
    ::testing::Values(BoosterRewardCase{"first booster's level", true, 2, SceneType::LoadingScene, true},
                      BoosterRewardCase{"second booster's level", true, 4, SceneType::LoadingScene, true},
                      BoosterRewardCase{"a level without a booster", true, 3, SceneType::LoadingScene, false},
                      BoosterRewardCase{"not after a win", false, 2, SceneType::LoadingScene, false},
                      BoosterRewardCase{"another scene went", true, 2, SceneType::SettingsPanel, false}),
    [](const auto& testCase) { return testsupport::CaseName(testCase.param.name); });

}  // namespace
