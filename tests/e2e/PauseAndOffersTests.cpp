// The pause menu, the exit warning, the two offer panels and the back key in the booted game,
// driven by taps and key presses through the engine's input and checked in the store.

#include <array>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "GameBoot.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/InputSystem.h"
#include "engine/platform/Platform.h"
#include "engine/platform/ScriptedPublisherSdk.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Key.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"
#include "game/Core/MainContextRoot.h"
#include "game/Core/ScenesLoader.h"
#include "game/Utils/Timer.h"
#include "game/Utils/TimerManager.h"
#include "game/Views/Panels/BuyBooster/BuyBoosterPanelView.h"
#include "game/Views/Panels/Common/PurchaseButton.h"
#include "game/Views/Panels/ExitWarning/ExitWarningView.h"
#include "game/Views/Panels/GamePanel/GamePanelView.h"
#include "game/Views/Panels/LobbyPanel/LobbyPanelView.h"
#include "game/Views/Panels/PausePanel/PausePanelView.h"
#include "game/Views/Panels/RefillLives/RefillLivesPanelView.h"
#include "game/Views/UI/BackKeyRouter.h"
#include "game/Views/UI/BoostButtonView.h"
#include "game/Views/UI/PauseButtonView.h"
#include "ioc/Context.h"
#include "ioc/InjectionBinder.h"

namespace {

using game::SceneType;

// Fixture that starts the game inside a level, finds panels by their view type and works them with
// pointer and key input. Results are read from the save text, the store and the level timer, so a
// test sees what the game has kept and not just what a panel shows. BootAt must come first, since
// the other helpers use the engine and context it brings up.
class PauseAndOffersTest : public e2e::GameBootTest {
protected:
    // Straight into level `level` past every tutorial (levels 1 and 2 open a booster, whose
    // tutorial would hold the level).
    void BootAt(int level, const std::string& extraProgress = "", int lives = 5) {
        auto store = engine::KeyValueStore::InMemory();
        const std::string n = std::to_string(level);
        store->SetString("SaveData", "{\"progress\":{\"level\":" + n + ",\"game_num\":" + n +
                                         ",\"skipLobby\":true,"
                                         "\"completedTutorials\":[\"Main\",\"LevelUpBooster\",\"SpeedBooster\"]" +
                                         extraProgress + "}}");
        // The lives are kept under their own key, outside the SaveData document.
        store->SetInt("stamina.current", lives);
        Boot(std::move(store));
        hud = WaitFor<game::GamePanelView>();
        ASSERT_TRUE(hud) << "the HUD never loaded";
        // Another 1.5 s at 60 frames a second, so the level has settled before the first tap.
        Tick(90);
    }

    // The panel once it is loaded, not hiding and done appearing (its window grows from nothing
    // for well under 0.75 s), or nullptr after 10 s.
    template <class V>
    V* WaitFor() {
        for (int i = 0; i < 600; ++i) {
            V* view = engine::FindObjectOfType<V>();
            // A view that is closing can still be found, so it is passed over, and the loop goes
            // on until a usable one appears.
            if (view && !view->IsHiding() && view->isActiveAndEnabled()) {
                // These 45 frames also move the game on, so a clock reading meant as a baseline is
                // taken after this call and not before it.
                Tick(45);
                return view;
            }
            Tick(1);
        }
        return nullptr;
    }
    template <class V>
    bool Gone(int frames = 120) {
        // Looks before each tick, so a panel that is already gone costs no frames. At 60 frames a
        // second the default of 120 allows two seconds for the closing animation and the unload.
        for (int i = 0; i < frames; ++i) {
            if (!engine::FindObjectOfType<V>()) return true;
            Tick(1);
        }
        return false;
    }

    // A press and release at the button's centre on screen.
    void Tap(const engine::Button* button) {
        ASSERT_TRUE(button);
        std::array<glm::vec3, 4> corners{};
        button->gameObject().transformAs<engine::RectTransform>()->GetWorldCorners(corners);
        // Corners 0 and 2 lie diagonally opposite, so half their sum is the centre: (100, 200) and
        // (300, 260) give (200, 230).
        const glm::vec2 centre =
            engine::RectTransformUtility::WorldToScreenPoint(nullptr, (corners[0] + corners[2]) * 0.5f);
        engine::InputSystem::current().SubmitPointer(centre, true);
        // Press and release need a frame between them, or the input would never be seen as held
        // down and no click could follow.
        Tick(1);
        engine::InputSystem::current().SubmitPointer(centre, false);
        Tick(2);
    }
    void Tap(const engine::Handle<engine::Button>& button) { Tap(button.Get()); }
    // A missing purchase button becomes a null engine button, so it fails on the assertion in the
    // first overload and is not dereferenced here.
    void Tap(const engine::Handle<game::PurchaseButton>& button) { Tap(button ? button->Button() : nullptr); }
    void Escape() {
        engine::InputSystem::current().SubmitKey(engine::Key::Escape, true);
        Tick(1);
        engine::InputSystem::current().SubmitKey(engine::Key::Escape, false);
        Tick(2);
    }

    // Looked up on each call because a restart puts a new root in Instance. A reference kept from
    // before a restart would belong to the old context.
    static ioc::InjectionBinder& Injection() {
        return game::MainContextRoot::Instance->context()->injectionBinder();
    }
    // Parses the stored text afresh on each call, so a value returned earlier does not follow
    // later changes.
    nlohmann::json Progress() {
        return nlohmann::json::parse(engine_->store().GetString("SaveData"))["progress"];
    }
    float GameTimeLeft() { return Injection().Get<game::TimerManager>().GetTimer("Game").TimeLeft(); }

    game::GamePanelView* hud = nullptr;
};

TEST_F(PauseAndOffersTest, ABoosterTapWithNoneLeftSellsAPackOfThreeForCoins) {
    // The two boosters start with different counts, so a pack credited to the wrong one would show
    // up in the checks below.
    BootAt(2, ",\"currencies\":{\"Soft\":1000},\"boosterCounts\":{\"LevelUpBooster\":0,\"SpeedBooster\":2}");
    game::BoostButtonView* levelUp = nullptr;
    for (auto* button : engine::FindObjectsOfType<game::BoostButtonView>()) {
        if (button->Type() == game::BoosterType::LevelUpBooster) levelUp = button;
    }
    ASSERT_TRUE(levelUp);
    Tap(levelUp->gameObject().GetComponentInChildren<engine::Button>());
    auto* offer = WaitFor<game::BuyBoosterPanelView>();
    ASSERT_TRUE(offer) << "no booster offer";
    EXPECT_EQ(offer->boosterName->text, "Level Up");
    EXPECT_EQ(offer->buyButton->price->text, "400");
    // Read once the offer is fully shown. Sixty frames later the timer must give the same value,
    // which proves it is stopped and not merely slow.
    const float frozen = GameTimeLeft();
    Tick(60);
    EXPECT_FLOAT_EQ(GameTimeLeft(), frozen) << "the game runs behind the offer";

    Tap(offer->buyButton);
    EXPECT_TRUE(Gone<game::BuyBoosterPanelView>());
    const nlohmann::json progress = Progress();
    // The pack adds 3 to a count of 0, and the price of 400 taken from 1000 coins leaves 600. The
    // speed booster keeps its 2.
    EXPECT_EQ(progress["boosterCounts"]["LevelUpBooster"], 3);
    EXPECT_EQ(progress["boosterCounts"]["SpeedBooster"], 2);
    EXPECT_EQ(progress["currencies"]["Soft"], 600);
    Tick(60);
    // Compares with the value frozen behind the offer, so any drop shows that the clock runs
    // again.
    EXPECT_LT(GameTimeLeft(), frozen) << "the game stays paused after the offer";
}

TEST_F(PauseAndOffersTest, PauseThenExitThenLeaveGoesToTheLobbyOfTheSameLevelWithTheLifeSpent) {
    BootAt(1, ",\"currencies\":{\"Soft\":250}", 3);
    Tap(engine::FindObjectOfType<game::PauseButtonView>()->button);
    auto* pause = WaitFor<game::PausePanelView>();
    ASSERT_TRUE(pause);
    Tap(pause->exitButton);
    auto* warning = WaitFor<game::ExitWarningView>();
    ASSERT_TRUE(warning);
    // Kept only to be compared with Instance, never dereferenced: the restart is recognised by
    // another root taking its place.
    auto* oldRoot = game::MainContextRoot::Instance;
    Tap(warning->exitButton);
    // Through the loading scene to the lobby of the same level (the skip-lobby flag was spent by
    // the start it was set for).
    for (int i = 0; i < 600 && game::MainContextRoot::Instance == oldRoot; ++i) Tick(1);
    ASSERT_NE(game::MainContextRoot::Instance, oldRoot) << "the game did not restart";
    // A new root alone does not mean that the lobby is up, so the panel is waited for separately.
    ASSERT_TRUE(WaitFor<game::LobbyPanelView>());
    EXPECT_EQ(Progress()["level"], 1);
    EXPECT_EQ(Progress()["currencies"]["Soft"], 250);
    // The same 3 that BootAt stored: neither the direct entry into the level nor leaving it
    // changed the count.
    EXPECT_EQ(engine_->store().GetInt("stamina.current"), 3);
}

TEST_F(PauseAndOffersTest, PauseThenExitThenStayResumesTheLevelClock) {
    BootAt(1);
    Tap(engine::FindObjectOfType<game::PauseButtonView>()->button);
    auto* pause = WaitFor<game::PausePanelView>();
    ASSERT_TRUE(pause);
    // Taken while the pause panel is open. The same value must hold behind the exit warning, so
    // the clock may not run in the change from one panel to the other.
    const float paused = GameTimeLeft();
    Tap(pause->exitButton);
    auto* warning = WaitFor<game::ExitWarningView>();
    ASSERT_TRUE(warning);
    Tick(60);
    EXPECT_FLOAT_EQ(GameTimeLeft(), paused) << "the clock runs behind the warning";
    Tap(warning->stayButton);
    EXPECT_TRUE(Gone<game::ExitWarningView>());
    Tick(120);
    // 120 frames are about two seconds of play. Asking for just over one leaves room for a short
    // delay before the clock resumes, yet still rules out a stopped one.
    EXPECT_LT(GameTimeLeft(), paused - 1.0f);
    // The HUD has to be on top again, which also shows that the pause panel did not stay open
    // beneath the closed warning.
    EXPECT_EQ(game::BackKeyRouter::TopmostPanel(), hud);
}

// One run of key presses and taps from a fresh level, with the panel that must be on top at the
// end. The name becomes part of the test's name, so it has to be unique and made of letters,
// digits or underscores.
struct BackKeyCase {
    const char* name;
    int level;
    // 'E': the back key; 'X': a tap on the pause panel's exit button.
    const char* script;
    // Compared once after the last step. The panels in between are checked only where an X step
    // waits for them.
    SceneType topmost;
};

// GoogleTest finds this overload by argument type and prints the case's name in its messages
// instead of the raw bytes of the struct.
void PrintTo(const BackKeyCase& c, std::ostream* os) { *os << c.name; }

// Adds the parameter to the shared fixture, so the plain tests above can go on using that fixture
// without one.
class BackKeyE2eTest : public PauseAndOffersTest, public ::testing::WithParamInterface<BackKeyCase> {};

TEST_P(BackKeyE2eTest, TheBackKeyActsOnTheTopmostPanel) {
    const BackKeyCase& c = GetParam();
    BootAt(c.level);
    // Plays the script one character at a time. For "EXE" on level index 1 the first E opens the
    // pause panel, X taps its exit button and waits for the warning, and the last E dismisses the
    // warning, which leaves the HUD on top.
    for (const char* step = c.script; *step; ++step) {
        if (*step == 'E') Escape();
        if (*step == 'X') {
            auto* pause = WaitFor<game::PausePanelView>();
            ASSERT_TRUE(pause);
            Tap(pause->exitButton);
            ASSERT_TRUE(WaitFor<game::ExitWarningView>());
        }
        // Gives a panel 1.5 s to open or close before the next step. A key sent during the
        // animation could reach the wrong panel.
        Tick(90);
    }
    game::BasePanelView* top = game::BackKeyRouter::TopmostPanel();
    ASSERT_TRUE(top);
    EXPECT_EQ(top->Type(), c.topmost);
    // The back key must not have left the level: a restart would pass through this scene.
    EXPECT_FALSE(engine::SceneManager::GetSceneByName("LoadingScene").isLoaded());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BackKeyE2eTest,
    ::testing::Values(BackKeyCase{"HudOnTheFirstLevelDoesNothing", 0, "E", SceneType::GamePanel},
                      BackKeyCase{"HudOnTheSecondLevelOpensThePause", 1, "E", SceneType::PausePanel},
                      BackKeyCase{"PauseContinues", 1, "EE", SceneType::GamePanel},
                      BackKeyCase{"ExitWarningStays", 1, "EXE", SceneType::GamePanel}),
    [](const ::testing::TestParamInfo<BackKeyCase>& c) { return std::string(c.param.name); });

// A way of paying for the refill and what must remain afterwards, starting from 0 lives and 1000
// coins.
struct RefillCase {
    const char* name;
    bool byVideo;
    int livesAfter;
    int coinsAfter;
};

void PrintTo(const RefillCase& c, std::ostream* os) { *os << c.name; }

class RefillE2eTest : public PauseAndOffersTest, public ::testing::WithParamInterface<RefillCase> {};

TEST_P(RefillE2eTest, TheRefillOfferGivesLivesForCoinsOrForAVideo) {
    const RefillCase& c = GetParam();
    // No lives are left, so the lives found at the end all come from the offer.
    BootAt(1, ",\"currencies\":{\"Soft\":1000}", 0);
    // Installed before the offer opens, so the video request goes to the scripted SDK. Platform
    // takes ownership, and the reference is used to look at the open video and close it.
    auto& sdk = engine::Platform::Install(std::make_unique<engine::ScriptedPublisherSdk>());
    // The offer is opened by the loader, over a level entered directly, so the test does not
    // depend on the lobby's way to it.
    Injection().Get<game::ScenesLoader>().LoadScene(SceneType::RefillLives);
    auto* offer = WaitFor<game::RefillLivesPanelView>();
    ASSERT_TRUE(offer);
    EXPECT_EQ(offer->buyButton->price->text, "900");
    if (c.byVideo) {
        Tap(offer->watchRv);
        ASSERT_EQ(sdk.openRewardedVideos(), 1u);
        Tick(30);
        // While the video is still open nothing may be paid out. The life is due only after the
        // close below.
        EXPECT_EQ(engine_->store().GetInt("stamina.current"), 0);
        ASSERT_TRUE(sdk.CloseRewardedVideo(true));
    } else {
        Tap(offer->buyButton);
    }
    EXPECT_TRUE(Gone<game::RefillLivesPanelView>());
    // By coins, 0 lives become 5 and 1000 coins less 900 leave 100. By video, 0 lives become 1 and
    // the 1000 coins stay untouched.
    EXPECT_EQ(engine_->store().GetInt("stamina.current"), c.livesAfter);
    EXPECT_EQ(Progress()["currencies"]["Soft"], c.coinsAfter);
}

INSTANTIATE_TEST_SUITE_P(Cases, RefillE2eTest,
                         ::testing::Values(RefillCase{"ByCoins", false, 5, 100}, RefillCase{"ByVideo", true, 1, 1000}),
                         [](const ::testing::TestParamInfo<RefillCase>& c) { return std::string(c.param.name); });

}  // namespace
