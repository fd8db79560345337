// The win panel: its stars for the time left, its texts, and the way out through an
// interstitial and the loading scene, in the real context over the shipped template.

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "LevelFlowFixture.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/Haptics.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/Ads/AdPlacements.h"
#include "game/Managers/InterManager.h"
#include "game/Scenes/PanelScenes.h"
#include "game/Utils/Timer.h"
#include "game/Utils/TimerManager.h"
#include "game/Views/Panels/Base/PanelComponents.h"
#include "game/Views/Panels/WinPanel/Star.h"
#include "game/Views/Panels/WinPanel/WinPanelComponents.h"
#include "game/Views/Panels/WinPanel/WinPanelMediator.h"
#include "game/Views/Panels/WinPanel/WinPanelView.h"
#include "support/CaseName.h"
#include "support/EngineTest.h"

namespace {

using Call = engine::ScriptedPublisherSdk::Call;
using game::SceneType;
using game::WinPanelMediator;
using game::WinPanelView;

// The placement name expected as the first argument of the interstitial offer report.
const std::string kWinPlacement(game::AdPlacements::CloseWinScreen);

// ---- the stars rule, over the "Game" timer's own Progress ----

struct StarsCase {
    std::string name;
    float duration;
    float timeLeft;
    int stars;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name in
// failure messages instead of the raw bytes of the struct.
void PrintTo(const StarsCase& c, std::ostream* os) { *os << c.name; }

class StarsTest : public testsupport::EngineTest, public ::testing::WithParamInterface<StarsCase> {};

TEST_P(StarsTest, TheTimeLeftOfTheRunGivesTheStars) {
    const StarsCase& c = GetParam();
    game::TimerManager timers;
    game::Timer& timer = timers.GetTimer("Game");
    timer.Play(c.duration);
    // Quarter seconds are exact: the time left lands on the case's value.
    Tick(static_cast<int>((c.duration - c.timeLeft) / 0.25f), 0.25f);
    // Stopping the timer must keep its time left and its Progress, as both are read afterwards.
    timer.Cansel();
    // An assertion, not an expectation: with another time left, the star count below would be
    // checked against the wrong case.
    ASSERT_FLOAT_EQ(timer.TimeLeft(), c.timeLeft);
    EXPECT_EQ(WinPanelMediator::CalculateStars(timer.Progress()), c.stars) << "progress " << timer.Progress();
}

// The cases sit on both sides of each limit: 40 % left still gives three stars and 39 % two, 10 %
// gives two and 9 % one. A quarter second of 120 is about 0.002, which is above 0 and so keeps one
// star, while nothing left gives none.
INSTANTIATE_TEST_SUITE_P(TimeLeft, StarsTest,
                         ::testing::Values(StarsCase{"AllOfIt", 100.0f, 100.0f, 3},
                                           StarsCase{"FortyPercent", 100.0f, 40.0f, 3},
                                           StarsCase{"ThirtyNinePercent", 100.0f, 39.0f, 2},
                                           StarsCase{"TenPercent", 100.0f, 10.0f, 2},
                                           StarsCase{"NinePercent", 100.0f, 9.0f, 1},
                                           StarsCase{"AQuarterSecondOfTwoMinutes", 120.0f, 0.25f, 1},
                                           StarsCase{"NothingLeft", 100.0f, 0.0f, 0},
                                           // A run of no length has a Progress of 0.
                                           StarsCase{"ATimerOfNoDuration", 0.0f, 0.0f, 0}),
                         [](const auto& testCase) { return testCase.param.name; });

TEST(StarsRuleTest, ProgressOutsideTheRunGivesTheEndStars) {
    EXPECT_EQ(WinPanelMediator::CalculateStars(-0.5f), 0);
    EXPECT_EQ(WinPanelMediator::CalculateStars(1.5f), 3);
}

// ---- the shipped panel in the real context ----

class WinPanelTest : public levelflow::LevelFlowTest {
protected:
    WinPanelTest() {
        // The resource root has to point at the shipped assets before a panel is built from its
        // template.
        engine().resources().SetRoot(SKYSTRIKE_SOURCE_ASSETS);
        game::RegisterPanelComponents();
        game::RegisterWinPanelComponents();
        // The command opens the panel by loading a scene, so the name must be registered with a
        // builder before any level is won.
        engine::SceneManager::RegisterScene("WinPanel",
                                            [](engine::Scene scene) { game::BuildPanelScene(SceneType::WinPanel, scene); });
        // The loading scene replaces every scene: what the test itself stands on survives it.
        engine::DontDestroyOnLoad(optionsRoot->gameObject());
        engine::DontDestroyOnLoad(runner->gameObject());
        // Builds nothing and only counts, so a test can tell one restart from two.
        engine::SceneManager::RegisterScene("LoadingScene", [this](engine::Scene) { ++loadingSceneBuilds; });
        // Init takes up the settings in force at the time of the call; a test that changes the
        // platform has to call it again.
        Get<game::InterManager>().Init();
        engine::Platform::haptics().logCalls = false;
        // The haptics object is reached through a static accessor, so patterns left from before
        // would show up in the list a test compares.
        engine::Platform::haptics().Clear();
    }

    // Level A (90 s) played for `seconds`, then won: the command opens the panel.
    WinPanelView& WinAfter(float seconds) {
        Dispatch<game::LevelStartedSignal>();
        GameSeconds(seconds);
        Dispatch<game::WinLevelSignal>();
        // The panel is not there as soon as the command returns; these ticks let its scene load
        // and the mediator fill the view before the lookup.
        Tick(4, levelflow::kStep);
        WinPanelView* view = engine::FindObjectOfType<WinPanelView>();
        EXPECT_TRUE(view) << "the win panel did not open";
        return *view;
    }
    // The shipped template built outside any load: the mediator leaves it alone.
    static WinPanelView* Built() {
        game::BuildPanelScene(SceneType::WinPanel, {});
        return engine::FindObjectOfType<WinPanelView>();
    }
    // Lets a requested restart happen, and says how many loading scenes were built.
    int LoadingScenesAfterAWhile() {
        Tick(6, levelflow::kStep);
        return loadingSceneBuilds;
    }
    int loadingSceneBuilds = 0;
    int LogLines(const std::string& text) {
        int n = 0;
        // The comparison adds 1 for each line whose message is exactly the text, and 0 otherwise.
        for (const auto& line : log().lines()) n += line.message == text;
        return n;
    }
    // Reads the stars in list order, so a result also shows which of them are lit, not just how
    // many.
    static std::vector<bool> Lit(const WinPanelView& view) {
        std::vector<bool> lit;
        for (const auto& star : view.stars) lit.push_back(star->IsActive());
        return lit;
    }
};

TEST_F(WinPanelTest, TheTemplateGivesTheViewEveryPartItNeeds) {
    game::BuildPanelScene(SceneType::WinPanel, {});
    // The message after the assertion is evaluated only when it fails, so errors()[0] is read only
    // when there is an error.
    ASSERT_TRUE(log().errors().empty()) << log().errors()[0];
    auto* view = engine::FindObjectOfType<WinPanelView>();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->Type(), SceneType::WinPanel);
    EXPECT_TRUE(view->keepPausedOnHide);
    // The group has to be the one on the view's own object.
    EXPECT_EQ(view->canvasGroup.Get(), view->gameObject().GetComponent<engine::CanvasGroup>());
    EXPECT_EQ(view->appearEffects.size(), 2u);
    ASSERT_TRUE(view->progressBar && view->timer && view->progressBarCounter);
    ASSERT_TRUE(view->closeButton && view->continueButton);
    // The two buttons must be separate objects, or a press on one could not be told from a press
    // on the other.
    EXPECT_NE(view->closeButton.Get(), view->continueButton.Get());
    ASSERT_EQ(view->stars.size(), 3u);
    for (const auto& star : view->stars) {
        ASSERT_TRUE(star && star->starActive);
        EXPECT_NE(&star->starActive->transform(), &star->transform()) << "the lit look is a child of its own";
        auto* unlit = star->gameObject().GetComponent<engine::Image>();
        auto* lit = star->starActive->GetComponent<engine::Image>();
        ASSERT_TRUE(unlit && lit && unlit->sprite && lit->sprite);
        // Both looks have a sprite, so the colour is what must set a lit star apart from an unlit
        // one.
        EXPECT_NE(unlit->color, lit->color);
    }
    auto* title = view->transform().Find("Window/Title")->gameObject().GetComponent<engine::Text>();
    ASSERT_TRUE(title);
    EXPECT_EQ(title->text, "Level complete!");
    EXPECT_EQ(title->fontStyle, engine::FontStyle::Bold);
}

// An amount and the expected state of the three stars, first to last.
struct StarsShownCase {
    int amount;
    std::vector<bool> lit;
};

void PrintTo(const StarsShownCase& c, std::ostream* os) { *os << c.amount; }

class WinPanelStarsShownTest : public WinPanelTest, public ::testing::WithParamInterface<StarsShownCase> {};

TEST_P(WinPanelStarsShownTest, TheFirstStarsOfTheListLightUp) {
    WinPanelView* view = Built();
    ASSERT_TRUE(view);
    // From all lit, so a star left alone would show.
    view->SetStars(3);
    // Stars from the amount onwards are switched off, the ones before it stay on. An amount of 5
    // exceeds the list and lights all three without reading past its end.
    view->SetStars(GetParam().amount);
    EXPECT_EQ(Lit(*view), GetParam().lit);
}

INSTANTIATE_TEST_SUITE_P(Amounts, WinPanelStarsShownTest,
                         ::testing::Values(StarsShownCase{0, {false, false, false}},
                                           StarsShownCase{1, {true, false, false}},
                                           StarsShownCase{2, {true, true, false}},
                                           StarsShownCase{3, {true, true, true}},
                                           StarsShownCase{5, {true, true, true}}),
                         [](const auto& testCase) { return testsupport::CaseName(fmt::format("{}Stars", testCase.param.amount)); });

struct TimeTextCase {
    float seconds;
    std::string text;
};

void PrintTo(const TimeTextCase& c, std::ostream* os) { *os << c.seconds; }

class WinPanelTimeTextTest : public WinPanelTest, public ::testing::WithParamInterface<TimeTextCase> {};

// Fractions are cut off, not rounded: 59.99 shows 0:59 and 75.9 shows 1:15. Minutes have no
// leading zero and do not roll over into hours, so 3600 seconds show as 60:00.
TEST_P(WinPanelTimeTextTest, TheTimeUsedShowsInWholeSeconds) {
    WinPanelView* view = Built();
    ASSERT_TRUE(view);
    view->SetTimer(GetParam().seconds);
    EXPECT_EQ(view->timer->text, GetParam().text);
}

// GoogleTest allows only letters, digits and underscores in case names, and "9.5s" has a dot, so
// the text goes through CaseName first.
INSTANTIATE_TEST_SUITE_P(Seconds, WinPanelTimeTextTest,
                         ::testing::Values(TimeTextCase{0.0f, "0:00"}, TimeTextCase{9.5f, "0:09"},
                                           TimeTextCase{59.99f, "0:59"}, TimeTextCase{75.9f, "1:15"},
                                           TimeTextCase{600.0f, "10:00"}, TimeTextCase{3599.0f, "59:59"},
                                           TimeTextCase{3600.0f, "60:00"}),
                         [](const auto& testCase) { return testsupport::CaseName(fmt::format("{}s", testCase.param.seconds)); });

TEST_F(WinPanelTest, TheCounterAndTheBarShowThePlaceInTheWorldAsGiven) {
    WinPanelView* view = Built();
    ASSERT_TRUE(view);
    // The place is the bar's value and the size of the world its maximum, with no conversion to a
    // fraction.
    view->SetProgressBar(3, 10);
    EXPECT_EQ(view->progressBarCounter->text, "3/10");
    EXPECT_FLOAT_EQ(view->progressBar->maxValue(), 10.0f);
    EXPECT_FLOAT_EQ(view->progressBar->value(), 3.0f);
    // A level the catalogue does not know.
    view->SetProgressBar(-1, 0);
    EXPECT_EQ(view->progressBarCounter->text, "-1/0");
}

TEST_F(WinPanelTest, OpeningRatesTheRunPausesAndOffersTheInterstitial) {
    // 60 of 90 seconds used: a third left.
    WinPanelView& view = WinAfter(60.0f);
    // A third left is about 0.33, between the limits of 0.1 and 0.4, which gives two stars.
    EXPECT_EQ(Lit(view), (std::vector<bool>{true, true, false}));
    // The text shows the time used, 60 seconds, not the 30 that are left.
    EXPECT_EQ(view.timer->text, "1:00");
    // Level A is the first of its world's two.
    EXPECT_EQ(view.progressBarCounter->text, "1/2");
    EXPECT_FLOAT_EQ(view.progressBar->value(), 1.0f);
    EXPECT_FLOAT_EQ(view.progressBar->maxValue(), 2.0f);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_EQ(engine::Platform::haptics().played(), std::vector<engine::HapticPattern>{engine::HapticPattern::Success});
    // The offer is reported when the panel opens, before any button is pressed, and once.
    EXPECT_EQ(sdk->CallsOf("ReportInterstitialOffer"), (std::vector<Call>{{"ReportInterstitialOffer", {kWinPlacement, ""}}}));
    EXPECT_FALSE(view.IsHiding());
    EXPECT_EQ(LoadingScenesAfterAWhile(), 0);
    EXPECT_TRUE(engine::FindObjectOfType<WinPanelView>()) << "the panel stays until a press";
}

TEST_F(WinPanelTest, ContinueThenCloseShowsOneInterstitialAndRestartsOnceThroughTheLoadingScene) {
    WinPanelView& view = WinAfter(30.0f);
    // Clears what opening the panel logged, so the count below belongs to the presses.
    log().Clear();
    // Three presses on two buttons must act as one: the first sets buttonIsPressed, and the later
    // ones must start neither a second interstitial nor a second restart.
    view.continueButton->onClick.Invoke();
    view.closeButton->onClick.Invoke();
    view.continueButton->onClick.Invoke();
    // The development controller shows "Show inter" and ends the flow at once: the panel hides.
    EXPECT_EQ(LogLines("Show inter"), 1);
    EXPECT_TRUE(view.buttonIsPressed);
    EXPECT_TRUE(view.IsHiding());
    // The mediator released the pause; the panel's own hide kept its hands off it.
    EXPECT_FALSE(Get<game::PauseManager>().IsPause);
    EXPECT_EQ(LoadingScenesAfterAWhile(), 1);
    EXPECT_FALSE(engine::SceneManager::GetSceneByName("WinPanel").isLoaded());
    // The argument makes the search include inactive objects, so a panel that was merely hidden
    // would still be found.
    EXPECT_FALSE(engine::FindObjectOfType<WinPanelView>(true));
}

TEST_F(WinPanelTest, AnInterstitialThatEndsAfterThePanelIsGoneHidesNothing) {
    // Outside development, on Android, the interstitial goes through the scripted SDK and stays
    // open until the test closes it. The settings are changed before Init is repeated, and before
    // the panel is opened.
    engine().settings().isDevelopment = false;
    engine().settings().platform = engine::RuntimePlatform::Android;
    Get<game::InterManager>().Init();
    WinPanelView& view = WinAfter(30.0f);
    std::vector<SceneType> hidden;
    // Records each panel reported as hidden, so a late hide shows even when no view is left to
    // look at.
    Get<game::PanelHiddenSignal>().AddListener([&](SceneType type) { hidden.push_back(type); });
    view.closeButton->onClick.Invoke();
    // The interstitial is open now and nothing has closed it yet, so whatever happens next does
    // not depend on its end.
    ASSERT_EQ(sdk->openInterstitials(), 1u);
    EXPECT_FALSE(view.IsHiding()) << "the panel waits for the interstitial";
    // The restart does not wait for it, and takes the panel away.
    ASSERT_EQ(LoadingScenesAfterAWhile(), 1);
    ASSERT_FALSE(engine::FindObjectOfType<WinPanelView>(true));
    // The end arrives when the view is already destroyed; whatever the panel left waiting for it
    // must notice that and do nothing.
    ASSERT_TRUE(sdk->CloseInterstitial());
    // Leaves 30 ticks for a delayed hide to appear before the checks.
    Tick(30, levelflow::kStep);
    EXPECT_TRUE(hidden.empty());
    EXPECT_FALSE(engine::FindObjectOfType<WinPanelView>(true));
}

}  // namespace
