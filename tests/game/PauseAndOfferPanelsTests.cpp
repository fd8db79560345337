// The pause, exit-warning, refill-lives and buy-booster panels from their shipped templates, in
// the real application context with a scripted publisher SDK; and the back key's routing.

#include <chrono>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LevelFlowFixture.h"
#include "engine/core/Find.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/InputSystem.h"
#include "engine/ui/Key.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Configs/BalanceConfig.h"
#include "game/Configs/BoosterConfig.h"
#include "game/Configs/PanelsConfig.h"
#include "game/Managers/BoosterManager.h"
#include "game/Managers/InterManager.h"
#include "game/Scenes/PanelScenes.h"
#include "game/Utils/SafeAreaHelper.h"
#include "game/Views/Panels/Base/PanelComponents.h"
#include "game/Views/Panels/BuyBooster/BuyBoosterPanelView.h"
#include "game/Views/Panels/Common/PurchaseButton.h"
#include "game/Views/Panels/ExitWarning/ExitWarningView.h"
#include "game/Views/Panels/PausePanel/PauseAndOfferComponents.h"
#include "game/Views/Panels/PausePanel/PausePanelView.h"
#include "game/Views/Panels/RefillLives/RefillLivesPanelView.h"
#include "game/Views/UI/BackKeyRouter.h"
#include "support/CaseName.h"

namespace {

using game::BoosterType;
using game::CurrencyType;
using game::SceneType;

// Tick counts below turn into simulated time through this step: 4 ticks are 0.2 s, enough for a
// panel to load, and 30 ticks are 1.5 s, enough for one to finish hiding and unload.
constexpr float kDt = 0.05f;

// Shared base for every suite here. It registers the panel scenes and components, fills in small
// configs with known prices, and records two signals, so a test can open a panel, press its
// buttons and compare coins, lives, boosters, pause state and SDK calls.
class OfferPanelsTest : public levelflow::LevelFlowTest {
protected:
    OfferPanelsTest() {
        engine().resources().SetRoot(SKYSTRIKE_SOURCE_ASSETS);
        engine().settings().isDevelopment = false;
        game::RegisterSafeAreaHelper();
        game::RegisterPanelComponents();
        game::RegisterPurchaseButton();
        game::RegisterPauseAndOfferComponents();
        // Scenes are registered under ToString(type), the same string IsLoaded looks up.
        // LoadingScene is included because some tests leave through it to tear a panel down. The
        // lambda copies type, since the loop variable is gone by the time a scene is built.
        for (SceneType type : {SceneType::PausePanel, SceneType::ExitWarning, SceneType::RefillLives,
                               SceneType::BuyBooster, SceneType::LoadingScene}) {
            engine::SceneManager::RegisterScene(std::string(ToString(type)),
                                                [type](engine::Scene scene) { game::BuildPanelScene(type, scene); });
        }
        auto panels = std::make_shared<game::PanelsConfig>();
        panels->PanelsConfigs = {game::PanelConfig{SceneType::PausePanel, true, 0.5f},
                                 game::PanelConfig{SceneType::ExitWarning, true, 0.5f}};
        assets->panelsConfig = panels;
        balance = std::make_shared<game::BalanceConfig>();
        // The refill tests expect this number twice: as the "900" on the price label and as the
        // amount taken from the balance.
        balance->costRefillLives = 900;
        assets->balanceConfig = balance;
        boosters = std::make_shared<game::BoosterConfig>();
        // The set is chosen for the refusal cases too. SpeedBooster lasts 10 and costs 50,
        // FreezingBooster has zero duration, and CompassBooster is left out so that it has no
        // record. Adding it here would break the "no record" case.
        boosters->boosters = {
            game::BoosterConfig::Booster(BoosterType::SpeedBooster, 10.0f, 50, 0, 0, "Speed Up", "Fly faster.",
                                         "textures/Boosters/Speed"),
            game::BoosterConfig::Booster(BoosterType::FreezingBooster, 0.0f, 50, 0, 0, "Freeze", "Never lasts.")};
        assets->boosterConfig = boosters;
        Get<game::InterManager>().Init();
        // Both listeners append in dispatch order, so comparing a whole vector checks the values
        // and the number of dispatches at once.
        Get<game::BlockInputSignal>().AddListener([this](bool block) { blocks.push_back(block); });
        Get<game::PanelHiddenSignal>().AddListener([this](SceneType type) { hidden.push_back(type); });
    }

    // Loads the scene on top of what is already open, and returns null if no such view is found,
    // so callers assert the result first. The pointer is not owned and must not be used once the
    // panel has unloaded; tests search again instead.
    template <class V>
    V* Open(SceneType type, std::any data = {}) {
        Get<game::ScenesLoader>().LoadScene(type, std::move(data), true);
        Tick(4, kDt);
        return engine::FindObjectOfType<V>();
    }
    static bool IsLoaded(SceneType type) {
        return engine::SceneManager::GetSceneByName(std::string(ToString(type))).isLoaded();
    }
    int Coins() { return (*Get<game::CurrencyManager>().Currencies())[CurrencyType::Soft]; }
    // Moves the balance by the difference, going through the manager so that an open panel can
    // react. At most one branch acts: going from 300 to 100 removes 200, after which the second
    // test compares 100 with 100. The save keeps the store in step with memory.
    void SetCoins(int amount) {
        auto& currency = Get<game::CurrencyManager>();
        if (amount < Coins()) currency.RemoveCurrency(CurrencyType::Soft, Coins() - amount);
        if (amount > Coins()) currency.AddCurrency(CurrencyType::Soft, amount - Coins());
        currency.SaveCurrencies();
    }
    // What the next visit reads back from the store.
    int StoredCoins() {
        // The value is read from ProgressManager after a relaunch and a fresh load, so it shows
        // what was saved, not what was left in memory. Call this last in a test, because it
        // replaces the state the test has built up.
        Relaunch();
        Get<game::CurrencyManager>().Init();
        Get<game::SavesManager>().Load();
        return (*Get<game::ProgressManager>().Currencies)[CurrencyType::Soft];
    }
    // Invokes the click handler directly, with no pointer input. A press therefore reaches the
    // handler even when the button shows its disabled state, which lets tests check that the
    // handler itself refuses.
    static void Press(const engine::Handle<engine::Button>& button) { button->onClick.Invoke(); }
    static void Press(const engine::Handle<game::PurchaseButton>& button) { button->Button()->onClick.Invoke(); }

    std::shared_ptr<game::BalanceConfig> balance;
    std::shared_ptr<game::BoosterConfig> boosters;
    std::vector<bool> blocks;
    std::vector<SceneType> hidden;
};

// ---- refill lives ----

struct RefillCase {
    std::string name;
    int coins;
    int livesBefore;
    // Serves as two expectations: the button is enabled before the press, and the purchase goes
    // through after it.
    bool bought;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in failure messages
// instead of the raw bytes. It has to stay in the same namespace as the struct.
void PrintTo(const RefillCase& c, std::ostream* os) { *os << c.name; }

class RefillPurchaseTest : public OfferPanelsTest, public ::testing::WithParamInterface<RefillCase> {};

TEST_P(RefillPurchaseTest, CoinsBuyAFullRefillOnlyWhenThePlayerHasTheCost) {
    const RefillCase& c = GetParam();
    // Coins and lives are put in place before the panel opens, so its first display already
    // reflects them. Lives can only be lowered here, so livesBefore must not exceed the number the
    // player starts with.
    SetCoins(c.coins);
    while (stamina->Current() > c.livesBefore) stamina->ConsumeHeart();
    auto* view = Open<game::RefillLivesPanelView>(SceneType::RefillLives);
    ASSERT_TRUE(view);
    EXPECT_EQ(view->buyButton->price->text, "900");
    EXPECT_EQ(view->buyButton->enabledState->activeSelf(), c.bought);
    EXPECT_EQ(sdk->CountOf("ReportRewardedOffer"), 1u);

    Press(view->buyButton);
    Press(view->buyButton);  // a second press: the panel is hiding or nothing changed
    // Checked before any tick, so hiding has to begin within the press itself. For the 1500-coin
    // case the balance is then 600 and lives go from 2 to the maximum.
    EXPECT_EQ(view->IsHiding(), c.bought);
    EXPECT_EQ(stamina->Current(), c.bought ? stamina->Max() : c.livesBefore);
    EXPECT_EQ(Coins(), c.bought ? c.coins - 900 : c.coins);
    // Lets the hide finish. A bought refill unloads the scene, while a refused one leaves the
    // panel open.
    Tick(30, kDt);
    EXPECT_EQ(IsLoaded(SceneType::RefillLives), !c.bought);
    // Runs last because it relaunches. It proves that the purchase was saved as well as applied in
    // memory.
    EXPECT_EQ(StoredCoins(), c.bought ? c.coins - 900 : c.coins);
}

// The 900 and 899 cases sit on either side of the price. GoogleTest allows only letters, digits
// and underscores in these generated names, so the free-text names pass through CaseName.
INSTANTIATE_TEST_SUITE_P(Cases, RefillPurchaseTest,
                         ::testing::Values(RefillCase{"exactly the cost", 900, 0, true},
                                           RefillCase{"more than the cost with a life left", 1500, 2, true},
                                           RefillCase{"one coin short", 899, 0, false}),
                         [](const auto& c) { return testsupport::CaseName(c.param.name); });

TEST_F(OfferPanelsTest, TheRefillButtonFollowsTheBalanceWhileOpen) {
    SetCoins(100);
    auto* view = Open<game::RefillLivesPanelView>(SceneType::RefillLives);
    ASSERT_TRUE(view);
    EXPECT_FALSE(view->buyButton->enabledState->activeSelf());
    // Adds 800 coins while the panel is open. No tick follows, so the button has to switch state
    // as part of the currency change, not on a later frame.
    SetCoins(900);
    EXPECT_TRUE(view->buyButton->enabledState->activeSelf());
    EXPECT_FALSE(view->buyButton->disabledState->activeSelf());
}

TEST_F(OfferPanelsTest, TheRefillTimerShowsMinutesAndSecondsAndKeepsItsTextWhenLivesAreFull) {
    auto* view = Open<game::RefillLivesPanelView>(SceneType::RefillLives);
    ASSERT_TRUE(view);
    auto& changed = Get<game::StaminaChangedSignal>();
    // 245700 ms is 245.7 s, or 4 minutes and 5.7 seconds. The fraction is dropped and the seconds
    // are padded to two digits, giving "4:05".
    changed.Dispatch(0, std::chrono::milliseconds(245700));
    EXPECT_EQ(view->timerText->text, "4:05");
    // One millisecond short of a minute still reads "0:59", because the time is cut down and not
    // rounded up to "1:00".
    changed.Dispatch(1, std::chrono::milliseconds(59999));
    EXPECT_EQ(view->timerText->text, "0:59");
    // With no time left to count, the signal carries nullopt and the label keeps its last text.
    changed.Dispatch(5, std::nullopt);
    EXPECT_EQ(view->timerText->text, "0:59");
}

struct VideoCase {
    std::string name;
    bool success;
};

void PrintTo(const VideoCase& c, std::ostream* os) { *os << c.name; }

class RefillVideoTest : public OfferPanelsTest, public ::testing::WithParamInterface<VideoCase> {};

TEST_P(RefillVideoTest, AWatchedVideoGivesOneLifeAndAFailedOneNothing) {
    const VideoCase& c = GetParam();
    // Well above the price of 900, so when the buy press below does nothing, the cause is the lock
    // held during the video and not a lack of coins.
    SetCoins(5000);
    while (stamina->Current() > 0) stamina->ConsumeHeart();
    auto* view = Open<game::RefillLivesPanelView>(SceneType::RefillLives);
    ASSERT_TRUE(view);
    Press(view->watchRv);
    Press(view->watchRv);
    // Compares the whole call list, so the second press must not have asked for another video, and
    // the placement name must match exactly.
    ASSERT_EQ(sdk->CallsOf("ShowRewardedVideo"),
              (std::vector<engine::ScriptedPublisherSdk::Call>{{"ShowRewardedVideo", {"ad_rewarded_stamina_purchase"}}}));
    // While the video runs, every button is ignored.
    Press(view->closeButton);
    Press(view->buyButton);
    EXPECT_FALSE(view->IsHiding());
    EXPECT_EQ(stamina->Current(), 0);
    EXPECT_EQ(Coins(), 5000);

    // The outcome is checked straight after this call with no tick between, so the life is granted
    // and the hide begins inside the video callback. A failed video grants nothing, keeps the
    // panel open and releases the buttons.
    ASSERT_TRUE(sdk->CloseRewardedVideo(c.success));
    EXPECT_EQ(stamina->Current(), c.success ? 1 : 0);
    EXPECT_EQ(view->IsHiding(), c.success);
    if (!c.success) {
        // Unlocked again.
        Press(view->closeButton);
        EXPECT_TRUE(view->IsHiding());
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, RefillVideoTest,
                         ::testing::Values(VideoCase{"watched", true}, VideoCase{"failed", false}),
                         [](const auto& c) { return testsupport::CaseName(c.param.name); });

TEST_F(OfferPanelsTest, AVideoThatClosesAfterThePanelIsGoneGrantsNothing) {
    auto* view = Open<game::RefillLivesPanelView>(SceneType::RefillLives);
    ASSERT_TRUE(view);
    while (stamina->Current() > 0) stamina->ConsumeHeart();
    Press(view->watchRv);
    // Leaving through the loading scene while the video runs takes the panel with it.
    Get<game::ScenesLoader>().LoadScene(SceneType::LoadingScene);
    Tick(4, kDt);
    ASSERT_FALSE(engine::FindObjectOfType<game::RefillLivesPanelView>());
    // The video reports success after its view has been destroyed. The callback must not touch the
    // old view or grant the life, so the count stays at 0.
    ASSERT_TRUE(sdk->CloseRewardedVideo(true));
    EXPECT_EQ(stamina->Current(), 0);
}

// ---- buy booster ----

struct BoosterBuyCase {
    std::string name;
    int coins;
    bool byVideo;
    bool videoSuccess;
    // Zero means the purchase is refused, and the test derives its expected hiding, pause and
    // unload results from that.
    int boostersAdded;
    int coinsAfter;
};

void PrintTo(const BoosterBuyCase& c, std::ostream* os) { *os << c.name; }

class BuyBoosterTest : public OfferPanelsTest, public ::testing::WithParamInterface<BoosterBuyCase> {};

TEST_P(BuyBoosterTest, APackOfThreeForCoinsOrAVideoWithTheGamePausedMeanwhile) {
    const BoosterBuyCase& c = GetParam();
    SetCoins(c.coins);
    auto& manager = Get<game::BoosterManager>();
    // The starting count is read, not assumed, and the result is checked as a difference from it.
    const int before = manager.GetBoosterCount(BoosterType::SpeedBooster);
    auto* view = Open<game::BuyBoosterPanelView>(SceneType::BuyBooster, BoosterType::SpeedBooster);
    ASSERT_TRUE(view);
    // The offer takes the pause as soon as it opens, before anything is pressed.
    EXPECT_TRUE(Get<game::PauseManager>().IsPause);
    EXPECT_EQ(view->boosterName->text, "Speed Up");
    EXPECT_EQ(view->boosterDescription->text, "Fly faster.");
    EXPECT_TRUE(view->iconBooster->sprite);
    EXPECT_EQ(view->buyButton->price->text, "50");
    EXPECT_EQ(view->buyButton->enabledState->activeSelf(), c.coins >= 50);
    EXPECT_EQ(sdk->CallsOf("ReportRewardedOffer").size(), 1u);
    EXPECT_EQ(sdk->CallsOf("ReportRewardedOffer")[0].args[0], "ad_rewarded_booster_purchase");

    if (c.byVideo) {
        Press(view->watchRv);
        // In the failed-video case the player has 120 coins, enough for the price of 50, so an
        // unchanged balance shows that the press was ignored while the video ran.
        Press(view->buyButton);  // ignored while the video runs
        ASSERT_TRUE(sdk->CloseRewardedVideo(c.videoSuccess));
    } else {
        Press(view->buyButton);
        // With 120 coins a second purchase would be affordable and would leave 20. The expected 70
        // coins and three boosters show that only the first press counts.
        Press(view->buyButton);
    }
    const bool granted = c.boostersAdded > 0;
    EXPECT_EQ(manager.GetBoosterCount(BoosterType::SpeedBooster), before + c.boostersAdded);
    EXPECT_EQ(Coins(), c.coinsAfter);
    EXPECT_EQ(view->IsHiding(), granted);
    Tick(30, kDt);
    // The pause is held exactly while the offer is open; the booster itself is not activated.
    EXPECT_EQ(Get<game::PauseManager>().IsPause, !granted);
    EXPECT_FALSE(manager.IsActive(BoosterType::SpeedBooster));
    EXPECT_EQ(IsLoaded(SceneType::BuyBooster), !granted);
}

// One purchase adds three boosters for 50 coins, so 120 becomes 70 and exactly 50 becomes 0, while
// 49 is refused. The watched video starts from 0 coins to show that this route needs no balance.
INSTANTIATE_TEST_SUITE_P(Cases, BuyBoosterTest,
                         ::testing::Values(BoosterBuyCase{"coins", 120, false, false, 3, 70},
                                           BoosterBuyCase{"coins exactly the price", 50, false, false, 3, 0},
                                           BoosterBuyCase{"too few coins", 49, false, false, 0, 49},
                                           BoosterBuyCase{"watched video", 0, true, true, 3, 0},
                                           BoosterBuyCase{"failed video", 120, true, false, 0, 120}),
                         [](const auto& c) { return testsupport::CaseName(c.param.name); });

TEST_F(OfferPanelsTest, ClosingTheBoosterOfferReleasesThePauseOnce) {
    auto* view = Open<game::BuyBoosterPanelView>(SceneType::BuyBooster, BoosterType::SpeedBooster);
    ASSERT_TRUE(view);
    std::vector<bool> pauses;
    // Added after the panel has opened, so the pause taken on opening is not recorded and the list
    // holds only what closing sends.
    Get<game::GamePauseWithDelaySignal>().AddListener([&](bool pause, float) { pauses.push_back(pause); });
    Press(view->closeButton);
    Press(view->closeButton);
    // The back key is a third way to close. Together with the two presses it must still release
    // the pause a single time, or the list would hold more than one false.
    view->OnBackKey();
    EXPECT_EQ(pauses, std::vector<bool>{false});
    Tick(30, kDt);
    EXPECT_FALSE(Get<game::PauseManager>().IsPause);
}

struct NotOfferedCase {
    std::string name;
    std::any data;
};

void PrintTo(const NotOfferedCase& c, std::ostream* os) { *os << c.name; }

// Covers the data for which the panel refuses to sell. The view still loads, but it goes straight
// into hiding.
class BoosterNotOfferedTest : public OfferPanelsTest, public ::testing::WithParamInterface<NotOfferedCase> {};

TEST_P(BoosterNotOfferedTest, TheOfferClosesAtOnceWithoutPausingOrSelling) {
    // Enough for many packs, so the balance cannot be the reason that nothing is sold.
    SetCoins(1000);
    auto* view = Open<game::BuyBoosterPanelView>(SceneType::BuyBooster, GetParam().data);
    // The hide has started but has not finished after the four ticks of Open, so the view can
    // still be found and its buttons pressed.
    ASSERT_TRUE(view);
    EXPECT_TRUE(view->IsHiding());
    EXPECT_FALSE(Get<game::PauseManager>().IsPause);
    EXPECT_EQ(sdk->CountOf("ReportRewardedOffer"), 0u);
    Press(view->buyButton);
    Press(view->watchRv);
    EXPECT_EQ(Coins(), 1000);
    EXPECT_EQ(sdk->CountOf("ShowRewardedVideo"), 0u);
    // A refused offer leaves at least one warning in the log, so a wrong config or missing data
    // does not pass silently.
    EXPECT_FALSE(log().warnings().empty());
    Tick(30, kDt);
    EXPECT_FALSE(IsLoaded(SceneType::BuyBooster));
}

// Three separate reasons to refuse: a record with duration 0, a type absent from the config, and
// an empty std::any that holds no booster type.
INSTANTIATE_TEST_SUITE_P(Cases, BoosterNotOfferedTest,
                         ::testing::Values(NotOfferedCase{"zero duration", BoosterType::FreezingBooster},
                                           NotOfferedCase{"no record", BoosterType::CompassBooster},
                                           NotOfferedCase{"no booster type", std::any{}}),
                         [](const auto& c) { return testsupport::CaseName(c.param.name); });

TEST_F(OfferPanelsTest, ABoosterVideoThatClosesAfterThePanelIsGoneAddsNothing) {
    auto& manager = Get<game::BoosterManager>();
    const int before = manager.GetBoosterCount(BoosterType::SpeedBooster);
    auto* view = Open<game::BuyBoosterPanelView>(SceneType::BuyBooster, BoosterType::SpeedBooster);
    ASSERT_TRUE(view);
    Press(view->watchRv);
    // Loaded without the third argument that Open passes, so this scene replaces the open panel
    // instead of stacking on it. The view pointer is dead from here on.
    Get<game::ScenesLoader>().LoadScene(SceneType::LoadingScene);
    Tick(4, kDt);
    ASSERT_FALSE(engine::FindObjectOfType<game::BuyBoosterPanelView>());
    ASSERT_TRUE(sdk->CloseRewardedVideo(true));
    EXPECT_EQ(manager.GetBoosterCount(BoosterType::SpeedBooster), before);
}

// ---- pause and exit warning ----

struct ContinueCase {
    std::string name;
    bool interstitial;
    bool byHideButton;
};

void PrintTo(const ContinueCase& c, std::ostream* os) { *os << c.name; }

class PauseContinueTest : public OfferPanelsTest, public ::testing::WithParamInterface<ContinueCase> {};

TEST_P(PauseContinueTest, ContinueShowsThePauseInterstitialThenClosesAndUnblocksInput) {
    const ContinueCase& c = GetParam();
    // Set before the panel opens, so the whole visit sees the same availability.
    sdk->interstitialAvailable = c.interstitial;
    auto* view = Open<game::PausePanelView>(SceneType::PausePanel);
    ASSERT_TRUE(view);
    EXPECT_TRUE(Get<game::PauseManager>().IsPause);
    // The offer is reported once on opening, whether or not an interstitial is available.
    EXPECT_EQ(sdk->CallsOf("ReportInterstitialOffer").size(), 1u);
    EXPECT_EQ(sdk->CallsOf("ReportInterstitialOffer")[0].args[0], "ad_interstitial_pause");
    Press(c.byHideButton ? view->hideButton : view->continueButton);
    // With no interstitial the panel hides within the press. With one, it waits, and input stays
    // blocked until the ad has closed.
    EXPECT_EQ(view->IsHiding(), !c.interstitial);
    if (c.interstitial) {
        EXPECT_TRUE(blocks.empty());
        ASSERT_TRUE(sdk->CloseInterstitial());
    }
    EXPECT_TRUE(view->IsHiding());
    // A single false means input was unblocked once. The further press on continue below must not
    // add a second entry.
    EXPECT_EQ(blocks, std::vector<bool>{false});
    Press(view->continueButton);  // again while hiding: it hides once
    if (c.interstitial) sdk->CloseInterstitial();
    EXPECT_EQ(blocks, std::vector<bool>{false});
    Tick(30, kDt);
    EXPECT_FALSE(Get<game::PauseManager>().IsPause);
    // PanelHiddenSignal arrives once for the whole visit, despite the repeated press.
    EXPECT_EQ(hidden, std::vector<SceneType>{SceneType::PausePanel});
}

INSTANTIATE_TEST_SUITE_P(Cases, PauseContinueTest,
                         ::testing::Values(ContinueCase{"no interstitial", false, false},
                                           ContinueCase{"interstitial", true, false},
                                           ContinueCase{"hide button without interstitial", false, true},
                                           ContinueCase{"hide button with interstitial", true, true}),
                         [](const auto& c) { return testsupport::CaseName(c.param.name); });

TEST_F(OfferPanelsTest, TheSettingsButtonDoesNothing) {
    auto* view = Open<game::PausePanelView>(SceneType::PausePanel);
    ASSERT_TRUE(view);
    Press(view->settingsButton);
    Tick(10, kDt);
    EXPECT_FALSE(view->IsHiding());
    // An empty list means that no scene load was started, so the press opened no other panel.
    EXPECT_TRUE(Get<game::ScenesLoader>().loadingSceneInfos.empty());
    EXPECT_EQ(sdk->CountOf("ShowInterstitial"), 0u);
}

TEST_F(OfferPanelsTest, AnInterstitialEndingAfterThePauseIsGoneDoesNotReachIt) {
    auto* view = Open<game::PausePanelView>(SceneType::PausePanel);
    ASSERT_TRUE(view);
    Press(view->continueButton);
    Get<game::ScenesLoader>().LoadScene(SceneType::LoadingScene);
    Tick(4, kDt);
    ASSERT_FALSE(engine::FindObjectOfType<game::PausePanelView>());
    sdk->CloseInterstitial();
    // Hiding would have sent false at once, so an empty list shows two things: the press was still
    // waiting for the interstitial, and its late end did not reach the destroyed panel.
    EXPECT_TRUE(blocks.empty());
}

struct ExitCase {
    std::string name;
    bool leave;
};

void PrintTo(const ExitCase& c, std::ostream* os) { *os << c.name; }

class PauseExitTest : public OfferPanelsTest, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(PauseExitTest, ExitAsksFirstThenLeaveDropsTheLevelsCoinsAndStayGoesOn) {
    const ExitCase& c = GetParam();
    SetCoins(300);
    progress->CollectedSoftCurrency = 40;  // collected in the level, not yet issued
    auto* pause = Open<game::PausePanelView>(SceneType::PausePanel);
    ASSERT_TRUE(pause);
    // Unlike continue, exit shows no interstitial. The pause panel hides and unblocks input at
    // once, and the warning appears during the ticks that follow.
    Press(pause->exitButton);
    EXPECT_TRUE(pause->IsHiding());
    EXPECT_EQ(blocks, std::vector<bool>{false});
    EXPECT_EQ(sdk->CountOf("ShowInterstitial"), 0u);
    Tick(30, kDt);
    auto* warning = engine::FindObjectOfType<game::ExitWarningView>();
    ASSERT_TRUE(warning);
    // The pause must survive the change from one panel to the other, or the level would run behind
    // the warning.
    EXPECT_TRUE(Get<game::PauseManager>().IsPause);
    const int lives = stamina->Current();
    // Counts saves by searching the log for this message, adding 1 for each matching line.
    // Changing the wording of the message would break the count.
    auto countSaves = [this] {
        int n = 0;
        for (const auto& line : log().lines()) n += line.message.find("Progress has been saved") != std::string::npos;
        return n;
    };
    const int savesBefore = countSaves();

    Press(c.leave ? warning->exitButton : warning->stayButton);
    EXPECT_TRUE(warning->IsHiding());
    // The 300 coins already owned are untouched either way. Leaving resets the 40 collected in the
    // level to 0 without paying them out, and staying keeps them pending.
    EXPECT_EQ(Coins(), 300);
    EXPECT_EQ(stamina->Current(), lives);
    if (c.leave) {
        EXPECT_EQ(progress->CollectedSoftCurrency, 0);
        // Leaving saves exactly once, so the cleared amount is what gets stored. Staying does not
        // save at all.
        EXPECT_EQ(countSaves(), savesBefore + 1);
        Tick(4, kDt);
        EXPECT_TRUE(IsLoaded(SceneType::LoadingScene));
        EXPECT_FALSE(engine::FindObjectOfType<game::ExitWarningView>());
    } else {
        EXPECT_EQ(progress->CollectedSoftCurrency, 40);
        EXPECT_EQ(countSaves(), savesBefore);
        Tick(30, kDt);
        EXPECT_FALSE(Get<game::PauseManager>().IsPause);
        EXPECT_FALSE(IsLoaded(SceneType::ExitWarning));
        EXPECT_TRUE(Get<game::ScenesLoader>().loadingSceneInfos.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, PauseExitTest, ::testing::Values(ExitCase{"leave", true}, ExitCase{"stay", false}),
                         [](const auto& c) { return testsupport::CaseName(c.param.name); });

// ---- the back key ----

struct BackCase {
    std::string name;
    SceneType type;
    std::any data;
};

void PrintTo(const BackCase& c, std::ostream* os) { *os << c.name; }

class BackKeyTest : public OfferPanelsTest, public ::testing::WithParamInterface<BackCase> {};

TEST_P(BackKeyTest, TheTopmostPanelClosesAndThePanelBelowIsLeftAlone) {
    const BackCase& c = GetParam();
    // With an interstitial available, continuing from the pause panel would wait for the ad, and
    // the check that it hides after one tick would fail.
    sdk->interstitialAvailable = false;
    // A panel underneath, loaded first: it must not hear the key.
    auto* below = Open<game::RefillLivesPanelView>(SceneType::RefillLives);
    ASSERT_TRUE(below);
    Get<game::ScenesLoader>().LoadScene(c.type, c.data, true);
    Tick(4, kDt);
    // The panel types differ from case to case, so the view is taken from the router and its type
    // is checked, instead of being searched for by class.
    game::BasePanelView* top = game::BackKeyRouter::TopmostPanel();
    ASSERT_TRUE(top);
    ASSERT_EQ(top->Type(), c.type);
    // The key is queued before the router object exists. The single tick below then lets the new
    // component see it and pass it to the topmost panel.
    engine::InputSystem::current().SubmitKey(engine::Key::Escape, true);
    engine::GameObject::Create("BackKeyRouter").AddComponent<game::BackKeyRouter>();
    Tick(1, kDt);
    EXPECT_TRUE(top->IsHiding());
    EXPECT_FALSE(below->IsHiding());
    // The hiding panel no longer counts: the next press reaches the one below.
    EXPECT_EQ(game::BackKeyRouter::TopmostPanel(), below);
}

INSTANTIATE_TEST_SUITE_P(Cases, BackKeyTest,
                         ::testing::Values(BackCase{"pause continues", SceneType::PausePanel, {}},
                                           BackCase{"exit warning stays", SceneType::ExitWarning, {}},
                                           BackCase{"booster offer closes", SceneType::BuyBooster,
                                                    BoosterType::SpeedBooster}),
                         [](const auto& c) { return testsupport::CaseName(c.param.name); });

TEST_F(OfferPanelsTest, TheBackKeyWithNoPanelOnScreenDoesNothing) {
    EXPECT_EQ(game::BackKeyRouter::TopmostPanel(), nullptr);
    // Called directly, without a key press, to show that routing copes with a null topmost panel
    // and logs no error.
    game::BackKeyRouter::Route();
    EXPECT_TRUE(log().errors().empty());
}

}  // namespace
