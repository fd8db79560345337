// Advertisements and analytics in the real game, headless, as on a device (no development build,
// so interstitials go through the SDK): every placement at its moment with its offer reported
// once, and the analytics lines of a won level, a level lost on time, revived and lost again, and
// the coins paid out after a win.

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "LiveGame.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Platform.h"
#include "engine/platform/ScriptedPublisherSdk.h"
#include "engine/ui/Button.h"
#include "game/Configs/LevelsConfig.h"
#include "game/Core/Config.h"
#include "game/Core/MainContextRoot.h"
#include "game/Utils/Timer.h"
#include "game/Utils/TimerManager.h"
#include "game/Views/Panels/BuyBooster/BuyBoosterPanelView.h"
#include "game/Views/Panels/LobbyPanel/LobbyPanelView.h"
#include "game/Views/Panels/LosePanel/LosePanelView.h"
#include "game/Views/Panels/PausePanel/PausePanelView.h"
#include "game/Views/Panels/RefillLives/RefillLivesPanelView.h"
#include "game/Views/Panels/WinPanel/WinPanelView.h"
#include "game/Views/UI/BoostButtonView.h"
#include "game/Views/UI/PauseButtonView.h"
#include "ioc/Context.h"
#include "ioc/InjectionBinder.h"

namespace {

using e2e::Live;
using Call = engine::ScriptedPublisherSdk::Call;
constexpr int kFps = e2e::kLiveFps;

// The SDK the test answers for, installed as on a device.
e2e::LiveRun OnDevice(engine::ScriptedPublisherSdk*& sdk, std::string save, int lives = 5) {
    e2e::LiveRun run;
    run.saveData = std::move(save);
    run.prepare = [&sdk, lives](engine::Engine& engine) {
        engine.settings().isDevelopment = false;
        engine.store().SetInt("stamina.current", lives);
        sdk = &engine::Platform::Install(std::make_unique<engine::ScriptedPublisherSdk>());
    };
    return run;
}

std::vector<std::string> Placements(const engine::ScriptedPublisherSdk& sdk, std::string_view call) {
    std::vector<std::string> out;
    for (const Call& c : sdk.CallsOf(call)) out.push_back(c.args.empty() ? "" : c.args[0]);
    return out;
}

// "Tracked event ..." lines, from the point the test last looked.
std::vector<std::string> Tracked(const Live& live) {
    std::vector<std::string> out;
    for (const auto& line : live.log.lines()) {
        const std::string text = engine::StripColorMarkup(line.message);
        const size_t at = text.find("Tracked event ");
        if (at != std::string::npos) out.push_back(text.substr(at + 14));
    }
    return out;
}

nlohmann::json Progress(Live& live) {
    return nlohmann::json::parse(live.engine.store().GetString("SaveData"))["progress"];
}

// --- Interstitials: offered when the panel comes, shown at the press, and the game goes on only
// when the interstitial closes.

struct InterCase {
    const char* name;
    const char* placement;
    int level;
    bool skipLobby;
    const char* replay;
    double seconds;
    std::function<void(Live&)> reach;    // up to the panel that offers it
    std::function<void(Live&)> press;    // the press that shows it
    std::function<bool(Live&)> goneOn;   // what the close lets happen
};

void PrintTo(const InterCase& c, std::ostream* os) { *os << c.name; }

void ReachLobby(Live& live) { ASSERT_TRUE(live.Shown<game::LobbyPanelView>()); }
void PressPlay(Live& live) { live.Tap(engine::FindObjectOfType<game::LobbyPanelView>()->playButton.Get()); }
bool LevelStarted(Live& live) {
    return Live::Loaded("GamePanel") && !Live::Loaded("LobbyPanel") && live.engine.store().GetInt("stamina.current") == 4;
}
void ReachWin(Live& live) { ASSERT_TRUE(live.Shown<game::WinPanelView>()); }
void PressContinue(Live& live) { live.Tap(engine::FindObjectOfType<game::WinPanelView>()->continueButton.Get()); }
bool Restarted(Live& live) { return live.WaitLoaded("LobbyPanel", 5); }
void ReachPause(Live& live) {
    live.Tap(engine::FindObjectOfType<game::PauseButtonView>());
    ASSERT_TRUE(live.Shown<game::PausePanelView>());
}
void PressPauseContinue(Live& live) { live.Tap(engine::FindObjectOfType<game::PausePanelView>()->continueButton.Get()); }
void PressPauseHide(Live& live) { live.Tap(engine::FindObjectOfType<game::PausePanelView>()->hideButton.Get()); }
bool PlayResumed(Live&) { return !Live::Loaded("PausePanel") && engine::Time::timeScale() == 1.0f; }

const InterCase kInterstitials[] = {
    {"LobbyPlay", "ad_interstitial_level_started", 2, false, "", 2.0, ReachLobby, PressPlay, LevelStarted},
    // The restart is under way before the interstitial closes.
    {"WinContinue", "ad_interstitial_close_win_screen", 0, true, "Level_01.json", 0, ReachWin, PressContinue,
     nullptr},
    {"PauseContinue", "ad_interstitial_pause", 2, true, "", 3.0, ReachPause, PressPauseContinue, PlayResumed},
    {"PauseHide", "ad_interstitial_pause", 2, true, "", 3.0, ReachPause, PressPauseHide, PlayResumed},
};

class InterstitialPlacementTest : public ::testing::TestWithParam<InterCase> {};

TEST_P(InterstitialPlacementTest, OfferedOnceShownAtThePressAndTheGameGoesOnWhenItCloses) {
    const InterCase& c = GetParam();
    engine::ScriptedPublisherSdk* sdk = nullptr;
    e2e::LiveRun run = OnDevice(sdk, e2e::SaveAt(c.level, c.skipLobby));
    run.replay = c.replay;
    run.seconds = c.seconds;
    const int exitCode = e2e::PlayLive(run, [&](Live& live) {
        c.reach(live);
        if (HasFatalFailure()) return;
        EXPECT_EQ(Placements(*sdk, "ReportInterstitialOffer"), std::vector<std::string>{c.placement});
        EXPECT_EQ(sdk->CountOf("ShowInterstitial"), 0u);
        c.press(live);
        EXPECT_EQ(sdk->CallsOf("IsInterstitialAvailable"),
                  (std::vector<Call>{{"IsInterstitialAvailable", {c.placement, "false"}}}));
        EXPECT_EQ(Placements(*sdk, "ShowInterstitial"), std::vector<std::string>{c.placement});
        if (c.goneOn) {
            live.Seconds(1.0);
            EXPECT_FALSE(c.goneOn(live)) << "the game went on under the interstitial";
            ASSERT_TRUE(sdk->CloseInterstitial());
            live.Seconds(1.0);
            EXPECT_TRUE(c.goneOn(live)) << "the game did not go on after the interstitial";
        } else {
            EXPECT_TRUE(Restarted(live));
            sdk->CloseInterstitial();  // closes over the next visit: nothing of the old one runs
            live.Seconds(1.0);
        }
        EXPECT_EQ(Placements(*sdk, "ReportInterstitialOffer").size(), 1u + (c.goneOn ? 0u : 1u))
            << "offered again (the lobby after a restart offers its own)";
        EXPECT_TRUE(live.log.errors().empty()) << live.log.errors().front();
    });
    EXPECT_EQ(exitCode, 0);
}

INSTANTIATE_TEST_SUITE_P(Placements, InterstitialPlacementTest, ::testing::ValuesIn(kInterstitials),
                         [](const ::testing::TestParamInfo<InterCase>& c) { return std::string(c.param.name); });

// --- Rewarded videos: the panel's offers reported once when it comes, the video shown at the
// press, and the reward given only when the video closes watched.

// What the reward is judged against: the lives and the context from just before the press.
struct BeforePress {
    int lives = 0;
    const game::MainContextRoot* root = nullptr;
};

struct RewardedCase {
    const char* name;
    const char* placement;
    std::vector<std::string> offers;  // every rewarded offer the panel reports, in order
    int lives;
    std::string save;
    double seconds;
    std::function<const engine::Component*(Live&)> reach;  // the button that asks for the video
    std::function<bool(Live&, const BeforePress&)> rewarded;
};

void PrintTo(const RewardedCase& c, std::ostream* os) { *os << c.name; }

const engine::Component* ReachRefill(Live& live) {
    auto* lobby = live.Shown<game::LobbyPanelView>();
    if (!lobby) return nullptr;
    live.Tap(lobby->playButton.Get());  // no life left: the refill offer instead
    auto* offer = live.Shown<game::RefillLivesPanelView>();
    return offer ? offer->watchRv.Get() : nullptr;
}
const engine::Component* ReachBuyBooster(Live& live) {
    for (auto* booster : engine::FindObjectsOfType<game::BoostButtonView>()) {
        if (booster->Type() == game::BoosterType::SpeedBooster) live.Tap(booster->button.Get());
    }
    auto* offer = live.Shown<game::BuyBoosterPanelView>();
    return offer ? offer->watchRv.Get() : nullptr;
}
// Out of time on level 1; the player declines the extra time and is offered a retry by video.
const engine::Component* ReachLoseRetry(Live& live) {
    auto* panel = live.Shown<game::LosePanelView>();
    if (!panel) return nullptr;
    live.Tap(panel->closeButton.Get());
    live.Tick(kFps);
    return panel->levelFailedPanel->activeInHierarchy() ? panel->retryRvButton.Get() : nullptr;
}

const RewardedCase kRewarded[] = {
    {"RefillLives", "ad_rewarded_stamina_purchase", {"ad_rewarded_stamina_purchase"}, 0, e2e::SaveAt(2, false), 3.0,
     ReachRefill, [](Live& live, const BeforePress&) { return live.engine.store().GetInt("stamina.current") == 1; }},
    {"BuyBooster", "ad_rewarded_booster_purchase", {"ad_rewarded_booster_purchase"}, 5,
     e2e::SaveAt(2, true, ",\"boosterCounts\":{\"LevelUpBooster\":0,\"SpeedBooster\":0}"), 3.0, ReachBuyBooster,
     [](Live& live, const BeforePress&) { return Progress(live)["boosterCounts"]["SpeedBooster"] == 3; }},
    // A life back and the level again, through a restart straight into it.
    {"LoseRetry", "ad_rewarded_stamina_purchase", {"ad_rewarded_add_time", "ad_rewarded_stamina_purchase"}, 5,
     e2e::SaveAt(0, true), 92.0, ReachLoseRetry,
     [](Live& live, const BeforePress& before) {
         return live.engine.store().GetInt("stamina.current") == before.lives + 1 &&
                game::MainContextRoot::Instance != before.root && Live::Loaded("GamePanel") &&
                !Live::Loaded("LosePanel") && !Live::Loaded("LobbyPanel");
     }},
};

class RewardedPlacementTest : public ::testing::TestWithParam<RewardedCase> {};

TEST_P(RewardedPlacementTest, OfferedOnceShownAtThePressAndRewardedWhenWatched) {
    const RewardedCase& c = GetParam();
    engine::ScriptedPublisherSdk* sdk = nullptr;
    e2e::LiveRun run = OnDevice(sdk, c.save, c.lives);
    run.seconds = c.seconds;
    const int exitCode = e2e::PlayLive(run, [&](Live& live) {
        const engine::Component* ask = c.reach(live);
        ASSERT_TRUE(ask) << "the offer never came";
        EXPECT_EQ(Placements(*sdk, "ReportRewardedOffer"), c.offers);
        const BeforePress before{live.engine.store().GetInt("stamina.current"), game::MainContextRoot::Instance};
        live.Tap(ask);
        EXPECT_EQ(Placements(*sdk, "ShowRewardedVideo"), std::vector<std::string>{c.placement});
        live.Seconds(0.5);
        EXPECT_FALSE(c.rewarded(live, before)) << "rewarded before the video closed";
        ASSERT_TRUE(sdk->CloseRewardedVideo(true));
        for (int i = 0; i < 5 * kFps && !c.rewarded(live, before); ++i) live.Tick(1);
        EXPECT_TRUE(c.rewarded(live, before));
        live.Seconds(1.0);
        EXPECT_EQ(Placements(*sdk, "ShowRewardedVideo").size(), 1u);
        EXPECT_TRUE(live.log.errors().empty()) << live.log.errors().front();
    });
    EXPECT_EQ(exitCode, 0);
}

INSTANTIATE_TEST_SUITE_P(Placements, RewardedPlacementTest, ::testing::ValuesIn(kRewarded),
                         [](const ::testing::TestParamInfo<RewardedCase>& c) { return std::string(c.param.name); });

// --- Analytics through whole rounds.

// Level 1 (index 0) runs out of time, is revived by a video (the lose panel's own offers and its
// add-time placement), runs out again: each loss sends its two failure events.
TEST(AnalyticsRoundTest, ALevelLostOnTimeRevivedAndLostAgainReportsBothLosses) {
    engine::ScriptedPublisherSdk* sdk = nullptr;
    e2e::LiveRun run = OnDevice(sdk, e2e::SaveAt(0, true));
    run.seconds = 92.0;  // the level gives 90 seconds
    const int exitCode = e2e::PlayLive(run, [&](Live& live) {
        auto* panel = live.Shown<game::LosePanelView>();
        ASSERT_TRUE(panel);
        EXPECT_EQ(Placements(*sdk, "ReportRewardedOffer"),
                  (std::vector<std::string>{"ad_rewarded_add_time", "ad_rewarded_stamina_purchase"}));
        live.Tap(panel->reviveRvButton.Get());
        EXPECT_EQ(Placements(*sdk, "ShowRewardedVideo"), std::vector<std::string>{"ad_rewarded_add_time"});
        ASSERT_TRUE(sdk->CloseRewardedVideo(true));
        ASSERT_TRUE(live.WaitLoaded("GamePanel", 2));
        live.Seconds(1.0);
        EXPECT_FALSE(Live::Loaded("LosePanel"));
        auto& timers = game::MainContextRoot::Instance->context()->injectionBinder().Get<game::TimerManager>();
        EXPECT_GT(timers.GetTimer("Game").TimeLeft(), 55.0f);
        ASSERT_TRUE(live.WaitLoaded("LosePanel", 65));
        live.Seconds(1.0);

        const std::vector<std::string> expected{
            "level_started, Level_01, 1",       "application_loaded",
            "level_started, Level_01, 1",       "level_stage_failed, Level_01, 0, 0",
            "level_failed, Level_01, 1, 0",     "level_stage_failed, Level_01, 0, 0",
            "level_failed, Level_01, 1, 0"};
        EXPECT_EQ(Tracked(live), expected);
        EXPECT_EQ(sdk->CountOf("ReportLevelFailed"), 2u);
        EXPECT_TRUE(live.log.errors().empty()) << live.log.errors().front();
    });
    EXPECT_EQ(exitCode, 0);
}

// Level 1 won by its replay, then Continue: the lobby of the next visit pays the reward, which is
// the coins-added report. The first level's win also reports the tutorial's completion.
TEST(AnalyticsRoundTest, AWonLevelAndTheRewardPaidAfterItAreReportedInOrder) {
    engine::ScriptedPublisherSdk* sdk = nullptr;
    e2e::LiveRun run = OnDevice(sdk, e2e::SaveAt(0, true));
    run.replay = "Level_01.json";
    const int exitCode = e2e::PlayLive(run, [&](Live& live) {
        ASSERT_TRUE(live.Shown<game::WinPanelView>());
        EXPECT_EQ(sdk->CountOf("ReportTutorialCompleted"), 1u);
        EXPECT_EQ(sdk->CallsOf("ReportLevelCompleted"),
                  (std::vector<Call>{{"ReportLevelCompleted", {"Level_01", "1", "0"}}}));
        const int reward = game::Config::Instance->LevelsConfig()->GetLevelByIndex(0).SoftReward();
        ASSERT_GT(reward, 0);
        live.Tap(engine::FindObjectOfType<game::WinPanelView>()->continueButton.Get());
        ASSERT_TRUE(sdk->CloseInterstitial());
        ASSERT_TRUE(live.Shown<game::LobbyPanelView>());
        live.Seconds(2.0);

        const std::vector<std::string> expected{
            "level_started, Level_01, 1",
            "application_loaded",
            "level_started, Level_01, 1",
            "level_completed, Level_01, 1, 0",
            "application_loaded",
            "soft_income, " + std::to_string(reward) + ", 0"};
        EXPECT_EQ(Tracked(live), expected);
        EXPECT_EQ(Progress(live)["currencies"]["Soft"], reward);
        EXPECT_TRUE(live.log.errors().empty()) << live.log.errors().front();
    });
    EXPECT_EQ(exitCode, 0);
}

}  // namespace
