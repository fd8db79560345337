// The lose panel from its shipped template, in the real context: opened by the level's time-out
// (or by the plane's crash), pressed through the engine's input like a finger would.

#include <memory>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "LevelFlowFixture.h"
#include "engine/core/Application.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Commands/LoseReason.h"
#include "game/Configs/BalanceConfig.h"
#include "game/Configs/PanelsConfig.h"
#include "game/Managers/CurrencyType.h"
#include "game/Scenes/PanelScenes.h"
#include "game/Scenes/RegisterScenes.h"
#include "game/Views/Panels/Common/PurchaseButton.h"
#include "game/Views/Panels/LosePanel/LosePanelView.h"
#include "support/CaseName.h"
#include "support/ScreenTap.h"

namespace {

using game::SceneType;
using levelflow::kStep;

// Base for the lose-panel tests: a test usually calls TimeOut to lose the level, taps through Tap,
// and reads the counters and the save. The route back to the lobby stops at a scene that only
// counts the load and keeps the save text, so no lobby is ever built.
class LosePanelTest : public levelflow::LevelFlowTest {
protected:
    LosePanelTest() {
        engine().resources().SetRoot(SKYSTRIKE_SOURCE_ASSETS);
        // Taps land at screen positions, so the layout needs a known size.
        engine::Screen::SetSize(1080, 1920);
        // Runs before the LoadingScene entry below, which has to take the place of the one
        // registered here.
        game::RegisterScenes();
        // The way back to the lobby ends here: the test reads what was saved when it began.
        engine::SceneManager::RegisterScene("LoadingScene", [this](engine::Scene) {
            ++lobbyLoads;
            // Kept at the moment the load begins. A flag saved any later would be missing from
            // this text, which is how the tests know that saving came first.
            saveAtLobbyLoad = engine().store().GetString("SaveData");
        });
        auto panels = std::make_shared<game::PanelsConfig>();
        panels->PanelsConfigs.push_back({SceneType::LosePanel, true, 0.0f});
        assets->panelsConfig = panels;
        auto balance = std::make_shared<game::BalanceConfig>();
        // The price is fixed here, so the coin cases around 900 do not depend on the shipped
        // balance.
        balance->costRevive = 900;
        assets->balanceConfig = balance;
        Get<game::ReviveSignal>().AddListener([this] { ++revives; });
    }

    // Writes the balance outright, whatever was there before, and without a save.
    void SetSoft(int amount) {
        (*Get<game::CurrencyManager>().Currencies())[game::CurrencyType::Soft] = amount;
    }
    int Soft() { return *Get<game::CurrencyManager>().Currencies()->Find(game::CurrencyType::Soft); }

    // Plays the level until its time is out; returns the lose panel once it is up.
    game::LosePanelView* TimeOut() {
        Dispatch<game::LevelStartedSignal>();
        // One step more than the time left, so the level's end is passed and does not hang on
        // rounding.
        GameSeconds(GameTimer().TimeLeft() + kStep);
        return WaitForPanel();
    }
    // Gives null when no panel came up, so callers assert the result before they use it. Apart
    // from TimeOut it also serves a second loss and a panel loaded by hand.
    game::LosePanelView* WaitForPanel() {
        // Long enough for the window to grow to its full size.
        Tick(4, kStep);
        return engine::FindObjectOfType<game::LosePanelView>();
    }
    // A press and a release on the middle of the object, through the engine's input.
    void Tap(const engine::Component* target) {
        ASSERT_TRUE(target);
        // The tap gets a way to run frames, because the engine's input has to see the press and
        // the release as they happen.
        testsupport::TapCentre(*target, [this] { Tick(1, kStep); });
    }
    // Also false for a page that does not exist. The template test is the one that makes sure both
    // pages are there.
    static bool Shows(const engine::Handle<engine::GameObject>& page) {
        return page && page->activeInHierarchy();
    }
    // Counts the videos asked for under one placement, whether or not they have closed since; the
    // placement is the first argument of the call.
    size_t Videos(std::string_view placement) const {
        size_t n = 0;
        for (const auto& call : sdk->CallsOf("ShowRewardedVideo")) n += call.args.at(0) == placement ? 1 : 0;
        return n;
    }
    // The save as plain text, for finding a member in it or for comparing it before and after a
    // step.
    std::string Saved() { return engine().store().GetString("SaveData"); }

    int revives = 0;
    int lobbyLoads = 0;
    std::string saveAtLobbyLoad;
};

// Builds the panel's scene directly, with no level and no loader, so a failure here points to the
// template or its wiring.
TEST_F(LosePanelTest, TheTemplateHoldsBothPagesAndEveryButton) {
    game::BuildPanelScene(SceneType::LosePanel, {});
    // The message is built only when the ASSERT fails, and then the list has a first entry to
    // show.
    ASSERT_TRUE(log().errors().empty()) << log().errors()[0];
    auto* view = engine::FindObjectOfType<game::LosePanelView>();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->Type(), SceneType::LosePanel);
    EXPECT_EQ(view->appearEffects.size(), 2u);
    // Walks over pointers to the view's own handles, so the fields themselves are tested for being
    // filled in.
    for (const engine::Handle<engine::Button>* button :
         {&view->closeButton, &view->retryButton, &view->retryRvButton, &view->reviveRvButton}) {
        EXPECT_TRUE(*button);
    }
    ASSERT_TRUE(view->reviveButton && view->reviveButton->Button() && view->reviveButton->price);
    ASSERT_TRUE(view->extraTimePanel && view->levelFailedPanel);
    // Each page carries its own offers; the close button is on both.
    EXPECT_TRUE(view->reviveButton->transform().IsChildOf(view->extraTimePanel->transform()));
    EXPECT_TRUE(view->reviveRvButton->transform().IsChildOf(view->extraTimePanel->transform()));
    EXPECT_TRUE(view->retryButton->transform().IsChildOf(view->levelFailedPanel->transform()));
    EXPECT_TRUE(view->retryRvButton->transform().IsChildOf(view->levelFailedPanel->transform()));
    // The close button has to outlive the switch between pages: inside the first page it would
    // vanish with it and leave no way on.
    EXPECT_FALSE(view->closeButton->transform().IsChildOf(view->extraTimePanel->transform()));
    EXPECT_FALSE(view->closeButton->transform().IsChildOf(view->levelFailedPanel->transform()));

    struct TitleCase {
        const engine::Handle<engine::GameObject>* page;
        const char* text;
    };
    const TitleCase titles[] = {{&view->extraTimePanel, "Out of time!"},
                                {&view->levelFailedPanel, "Level failed"}};
    for (const TitleCase& c : titles) {
        auto* title = (*c.page)->transform().Find("Title");
        ASSERT_TRUE(title) << c.text;
        auto* text = title->gameObject().GetComponent<engine::Text>();
        ASSERT_TRUE(text) << c.text;
        EXPECT_EQ(text->text, c.text);
        EXPECT_EQ(text->fontStyle, engine::FontStyle::Bold);
    }
    // A slash leads down to a child, so "Revive/Coin" is the Coin inside Revive.
    for (const char* icon : {"Clock", "Revive/Coin", "ReviveRv/Video"}) {
        auto* found = view->extraTimePanel->transform().Find(icon);
        ASSERT_TRUE(found) << icon;
        auto* image = found->gameObject().GetComponent<engine::Image>();
        EXPECT_TRUE(image && image->sprite) << icon;
    }
}

struct CoinCase {
    const char* name;
    int balance;
    int revives;
    // Coins left after two taps on the price button.
    int left;
};

void PrintTo(const CoinCase& c, std::ostream* os) {
    *os << c.name;
}

class LoseCoinReviveTest : public LosePanelTest, public testing::WithParamInterface<CoinCase> {};

// The price button shows whether the player can pay; each press is checked again, and a revive
// hides the panel, so a second press on the way out buys nothing more.
TEST_P(LoseCoinReviveTest, ARevivePressPaysOnceWhenTheBalanceCovers) {
    const CoinCase& c = GetParam();
    SetSoft(c.balance);
    game::LosePanelView* view = TimeOut();
    ASSERT_TRUE(view);
    ASSERT_TRUE(Shows(view->extraTimePanel));
    EXPECT_FALSE(Shows(view->levelFailedPanel));
    game::PurchaseButton& revive = *view->reviveButton;
    EXPECT_EQ(revive.price->text, "900");
    // One bool drives both checks below, so exactly one of the two looks must be active.
    const bool canPay = c.balance >= 900;
    EXPECT_EQ(revive.enabledState->activeSelf(), canPay);
    EXPECT_EQ(revive.disabledState->activeSelf(), !canPay);

    // The two taps matter most with 1800 coins, which would cover two revives. One revive and 900
    // coins left show that hiding stopped the second tap and not a lack of money.
    Tap(&revive);
    Tap(&revive);
    EXPECT_EQ(revives, c.revives);
    EXPECT_EQ(Soft(), c.left);
    // A level lasts 90 s and a revive adds 60, so one revive gives 150.
    EXPECT_FLOAT_EQ(GameTimer().Duration(), 90.0f + 60.0f * static_cast<float>(c.revives));
    // Gives a hiding window time to finish and be unloaded.
    Tick(8, kStep);
    if (c.revives > 0) {
        // The payment has to be in the save as well, or a restart would bring the coins back.
        EXPECT_NE(Saved().find("\"Soft\":" + std::to_string(c.left)), std::string::npos) << Saved();
        EXPECT_FALSE(engine::FindObjectOfType<game::LosePanelView>()) << "a revive closes the panel";
    } else {
        // The same pointer shows that the panel stayed open and was not closed and built again.
        ASSERT_EQ(engine::FindObjectOfType<game::LosePanelView>(), view);
        EXPECT_FALSE(view->IsHiding());
        EXPECT_TRUE(Shows(view->extraTimePanel)) << "a failed purchase leaves the page as it was";
    }
}

INSTANTIATE_TEST_SUITE_P(Balances, LoseCoinReviveTest,
                         testing::Values(CoinCase{"one coin too few", 899, 0, 899},
                                         CoinCase{"exactly enough", 900, 1, 0},
                                         CoinCase{"enough for two", 1800, 1, 900}),
                         [](const auto& testCase) { return testsupport::CaseName(testCase.param.name); });

// The first tap opens a video and the second must not open another. The revive is granted when the
// video closes as watched, and the level must then be able to run out a second time.
TEST_F(LosePanelTest, AVideoReviveIgnoresASecondTapAndTheLevelIsLostAgainOnTime) {
    game::LosePanelView* view = TimeOut();
    ASSERT_TRUE(view);
    Tap(view->reviveRvButton.Get());
    Tap(view->reviveRvButton.Get());
    EXPECT_EQ(sdk->openRewardedVideos(), 1u);
    EXPECT_EQ(Videos("ad_rewarded_add_time"), 1u);
    EXPECT_EQ(revives, 0) << "nothing before the video closes";

    ASSERT_TRUE(sdk->CloseRewardedVideo(true));
    // No frame has run since the video closed, so the revive happens within the close itself.
    EXPECT_EQ(revives, 1);
    EXPECT_TRUE(view->IsHiding());
    Tick(8, kStep);
    EXPECT_FALSE(engine::FindObjectOfType<game::LosePanelView>()) << "the revived level goes on without it";
    EXPECT_FLOAT_EQ(GameTimer().Duration(), 150.0f);

    // The first 90 s were used up before the revive, so the 60 s it added, plus one step, bring
    // the next time-out.
    GameSeconds(60.0f + kStep);
    EXPECT_EQ(loses, (std::vector<game::LoseReason>{game::LoseReason::EndTime, game::LoseReason::EndTime}));
    game::LosePanelView* again = WaitForPanel();
    // The first panel is gone by now, so this is a new one, and it offers more time again.
    ASSERT_TRUE(again);
    EXPECT_TRUE(Shows(again->extraTimePanel));
}

enum class VideoButton { Revive, Retry };

struct FailedVideoCase {
    const char* name;
    VideoButton button;
};

void PrintTo(const FailedVideoCase& c, std::ostream* os) {
    *os << c.name;
}

class LoseFailedVideoTest : public LosePanelTest, public testing::WithParamInterface<FailedVideoCase> {};

// Runs the same checks for both video buttons: a video that was not watched to its end leaves the
// lives, the save and the page as they were, and the next tap asks for a new one.
TEST_P(LoseFailedVideoTest, AFailedVideoGrantsNothingAndFreesTheButton) {
    const FailedVideoCase& c = GetParam();
    // With a full set, a life granted by mistake might not show in the count.
    stamina->ConsumeHeart();
    const int lives = stamina->Current();
    game::LosePanelView* view = TimeOut();
    ASSERT_TRUE(view);
    engine::Button* button = view->reviveRvButton.Get();
    if (c.button == VideoButton::Retry) {
        // The retry buttons are on the level-failed page, which the first close brings up.
        Tap(view->closeButton.Get());
        button = view->retryRvButton.Get();
    }
    // Taken before the tap, since the page differs between the two cases and must be the same
    // afterwards.
    const bool onExtraTime = Shows(view->extraTimePanel);
    const std::string saved = Saved();

    Tap(button);
    ASSERT_TRUE(sdk->CloseRewardedVideo(false));
    EXPECT_EQ(revives, 0);
    EXPECT_EQ(stamina->Current(), lives);
    EXPECT_FALSE(view->IsHiding());
    EXPECT_EQ(Shows(view->extraTimePanel), onExtraTime);
    EXPECT_EQ(Saved(), saved);
    Tick(4, kStep);
    EXPECT_EQ(lobbyLoads, 0);

    Tap(button);
    EXPECT_EQ(sdk->openRewardedVideos(), 1u) << "the button works again after the failure";
    // Both requests are counted here, the failed one and the new one, while only the new one is
    // still open.
    EXPECT_EQ(sdk->CountOf("ShowRewardedVideo"), 2u);
}

INSTANTIATE_TEST_SUITE_P(Videos, LoseFailedVideoTest,
                         testing::Values(FailedVideoCase{"revive", VideoButton::Revive},
                                         FailedVideoCase{"retry", VideoButton::Retry}),
                         [](const auto& testCase) { return testsupport::CaseName(testCase.param.name); });

struct RetryCase {
    const char* name;
    bool withVideo;
    // Lives gained compared with the count before the retry, not the total.
    int livesBack;
};

void PrintTo(const RetryCase& c, std::ostream* os) {
    *os << c.name;
}

class LoseRetryTest : public LosePanelTest, public testing::WithParamInterface<RetryCase> {};

// A retry goes straight back into the level: the skip-lobby flag is saved before the reload,
// the plain retry costs no life and the one with a video returns one.
TEST_P(LoseRetryTest, ARetrySkipsTheLobbyOnTheWayBack) {
    const RetryCase& c = GetParam();
    // Makes room for the life that the video returns; the set would be full otherwise.
    stamina->ConsumeHeart();
    const int lives = stamina->Current();
    game::LosePanelView* view = TimeOut();
    ASSERT_TRUE(view);
    Tap(view->closeButton.Get());
    ASSERT_TRUE(Shows(view->levelFailedPanel));
    EXPECT_FALSE(Shows(view->extraTimePanel));

    if (c.withVideo) {
        Tap(view->retryRvButton.Get());
        EXPECT_EQ(Videos("ad_rewarded_stamina_purchase"), 1u);
        // While the video is still open, no life has come back.
        EXPECT_EQ(stamina->Current(), lives);
        ASSERT_TRUE(sdk->CloseRewardedVideo(true));
    } else {
        Tap(view->retryButton.Get());
        EXPECT_EQ(sdk->CountOf("ShowRewardedVideo"), 0u);
    }
    // Both the life and the flag are checked before any further frame, so they are in place before
    // the lobby load begins.
    EXPECT_EQ(stamina->Current(), lives + c.livesBack);
    EXPECT_TRUE(progress->SkipLobby);
    Tick(4, kStep);
    EXPECT_EQ(lobbyLoads, 1);
    EXPECT_NE(saveAtLobbyLoad.find("\"skipLobby\":true"), std::string::npos) << saveAtLobbyLoad;
    EXPECT_EQ(revives, 0);
}

INSTANTIATE_TEST_SUITE_P(Retries, LoseRetryTest,
                         testing::Values(RetryCase{"plain", false, 0}, RetryCase{"with a video", true, 1}),
                         [](const auto& testCase) { return testsupport::CaseName(testCase.param.name); });

class LoseCloseTest : public LosePanelTest, public testing::WithParamInterface<bool> {};

// The close button, or the back key, leads to the level-failed page and then to the lobby.
TEST_P(LoseCloseTest, CloseTwiceGoesThroughTheFailedPageToTheLobby) {
    const bool backKey = GetParam();
    game::LosePanelView* view = TimeOut();
    ASSERT_TRUE(view);
    // Runs one frame after the back key, since Tap runs frames of its own and the two ways should
    // leave the panel in a like state.
    auto close = [&] {
        if (backKey) {
            view->OnBackKey();
            Tick(1, kStep);
        } else {
            Tap(view->closeButton.Get());
        }
    };
    close();
    EXPECT_TRUE(Shows(view->levelFailedPanel));
    EXPECT_FALSE(Shows(view->extraTimePanel));
    // Four frames without a lobby load show that the first close only changes the page.
    Tick(4, kStep);
    EXPECT_EQ(lobbyLoads, 0);
    close();
    Tick(4, kStep);
    EXPECT_EQ(lobbyLoads, 1);
    // The opposite of a retry: after a plain close the saved flag is false, so the way back does
    // not skip the lobby.
    EXPECT_NE(saveAtLobbyLoad.find("\"skipLobby\":false"), std::string::npos) << saveAtLobbyLoad;
    EXPECT_EQ(revives, 0);
}

INSTANTIATE_TEST_SUITE_P(Close, LoseCloseTest, testing::Bool(), [](const auto& testCase) {
    return std::string(testCase.param ? "BackKey" : "Button");
});

// The crashed plane leaves no level to continue: no revive is offered or sold.
TEST_F(LosePanelTest, APanelOpenedByTheCrashOffersNoRevive) {
    // Enough for the price, so a missing revive cannot be put down to the balance.
    SetSoft(900);
    Dispatch<game::LevelStartedSignal>();
    GameSeconds(10.0f);
    // The panel is loaded with the crash as its reason, so the test needs no plane to crash. The
    // level has run for 10 s and is far from its time-out.
    Get<game::ScenesLoader>().LoadScene(SceneType::LosePanel, game::LoseReason::PlayerDied, true);
    game::LosePanelView* view = WaitForPanel();
    ASSERT_TRUE(view);
    EXPECT_TRUE(Shows(view->levelFailedPanel));
    EXPECT_FALSE(Shows(view->extraTimePanel));
    // Offers are reported for what this panel can sell: one for the retry video and none for extra
    // time.
    const auto offers = sdk->CallsOf("ReportRewardedOffer");
    ASSERT_EQ(offers.size(), 1u);
    EXPECT_EQ(offers[0].args.at(0), "ad_rewarded_stamina_purchase");

    // Even reached some other way than a visible button, the revive does nothing here.
    view->OnReviveClick.Dispatch();
    // Sent straight to the view's signals, as the revive buttons are on a page that is not shown.
    view->OnReviveRvClick.Dispatch();
    EXPECT_EQ(Soft(), 900);
    EXPECT_EQ(revives, 0);
    EXPECT_EQ(sdk->CountOf("ShowRewardedVideo"), 0u);
    EXPECT_FALSE(view->IsHiding());

    // No page lies in between here, so one close is enough where a time-out needs two.
    Tap(view->closeButton.Get());
    Tick(4, kStep);
    EXPECT_EQ(lobbyLoads, 1) << "the only close of the failed page leads to the lobby";
}

// Both offers are reported as soon as the panel opens, the one for extra time first, although the
// retry button is on a page the player has not reached yet.
TEST_F(LosePanelTest, ATimeOutReportsBothOffers) {
    ASSERT_TRUE(TimeOut());
    const auto offers = sdk->CallsOf("ReportRewardedOffer");
    ASSERT_EQ(offers.size(), 2u);
    EXPECT_EQ(offers[0].args.at(0), "ad_rewarded_add_time");
    EXPECT_EQ(offers[1].args.at(0), "ad_rewarded_stamina_purchase");
}

TEST_F(LosePanelTest, PressesWhileThePanelHidesDoNothing) {
    // Covers two revives, so an unchanged balance at the end means that the presses were ignored
    // and not refused for lack of coins.
    SetSoft(1800);
    game::LosePanelView* view = TimeOut();
    ASSERT_TRUE(view);
    Tap(view->closeButton.Get());
    // The retry is accepted and starts the hiding, during which whatever follows must have no
    // effect.
    Tap(view->retryButton.Get());
    ASSERT_TRUE(view->IsHiding());
    // Dispatched directly, so the presses reach the panel's logic whether or not its buttons still
    // take input.
    view->OnReviveClick.Dispatch();
    view->OnReviveRvClick.Dispatch();
    view->OnRetryRvClick.Dispatch();
    view->OnRetryClick.Dispatch();
    view->OnBackKey();
    EXPECT_EQ(Soft(), 1800);
    EXPECT_EQ(revives, 0);
    EXPECT_EQ(sdk->CountOf("ShowRewardedVideo"), 0u);
    Tick(4, kStep);
    // Exactly one load: a second one would mean that the later retry or the back key got through.
    EXPECT_EQ(lobbyLoads, 1);
}

// The two ways in which a panel can be gone before its video closes.
enum class Leave { UnloadPanel, EndContext };

class LoseVideoAfterPanelTest : public LosePanelTest, public testing::WithParamInterface<Leave> {};

// A video that closes after its panel is gone (the panel unloaded, or the whole context ended by
// a reload) reaches nobody.
TEST_P(LoseVideoAfterPanelTest, AVideoClosingAfterThePanelIsGoneIsDropped) {
    game::LosePanelView* view = TimeOut();
    ASSERT_TRUE(view);
    Tap(view->reviveRvButton.Get());
    ASSERT_EQ(sdk->openRewardedVideos(), 1u);
    // Taken while the video is open, so that a reward paid out afterwards would show as a
    // difference.
    const std::string saved = Saved();
    if (GetParam() == Leave::UnloadPanel) {
        Get<game::ScenesLoader>().UnloadScene(SceneType::LosePanel);
        Tick(4, kStep);
        ASSERT_FALSE(engine::FindObjectOfType<game::LosePanelView>());
    } else {
        // Ends the whole context at once. The SDK object goes on without it, and its video is
        // still open.
        DropContext();
    }
    // The video counts as watched, so it would have earned a revive had the panel still been
    // there.
    ASSERT_TRUE(sdk->CloseRewardedVideo(true));
    Tick(4, kStep);
    EXPECT_EQ(Saved(), saved);
    EXPECT_EQ(lobbyLoads, 0);
    // The timer is asked for only after a plain unload, where the context it is taken from still
    // exists.
    if (GetParam() == Leave::UnloadPanel) {
        EXPECT_EQ(revives, 0);
        EXPECT_FLOAT_EQ(GameTimer().Duration(), 90.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Leaves, LoseVideoAfterPanelTest,
                         testing::Values(Leave::UnloadPanel, Leave::EndContext), [](const auto& testCase) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, so the enum values are spelled out by hand.
                             return std::string(testCase.param == Leave::UnloadPanel ? "PanelUnloaded"
                                                                                     : "ContextEnded");
                         });

}  // namespace
