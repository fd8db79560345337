// The debug console in the booted game: opened by F1 and by its trigger, its actions tapped on
// its pages and on the pinned strip, pins kept in the store across runs, the saves cleared, and
// game time held while it is open.

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "GameBoot.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Application.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/Clipboard.h"
#include "engine/platform/InputSystem.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Key.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/Core/LogsManager.h"
#include "game/Core/MainContextRoot.h"
#include "game/Core/Signals.h"
#include "game/DebugConsole/BriselDebugger.h"
#include "game/DebugConsole/BriselDebuggerController.h"
#include "game/DebugConsole/DebugButton.h"
#include "game/DebugConsole/DebugPanelTrigger.h"
#include "game/DebugConsole/DebugPinnedButton.h"
#include "game/DebugConsole/PinnedButtonsLayout.h"
#include "game/Views/Panels/GamePanel/GamePanelView.h"
#include "game/Views/Panels/LobbyPanel/LobbyPanelView.h"
#include "game/Views/Panels/PausePanel/PausePanelView.h"
#include "game/Views/UI/PauseButtonView.h"
#include "ioc/Context.h"
#include "support/ScreenTap.h"

namespace {

using game::BriselDebuggerController;

// The save text under the key "SaveData". The level counts from 0 and goes into both "level" and
// "game_num", so level 1 here is the one the analytics call Level_02, number 2.
std::string ProgressStore(int level, bool skipLobby) {
    const std::string n = std::to_string(level);
    return "{\"progress\":{\"level\":" + n + ",\"game_num\":" + n + ",\"skipLobby\":" + (skipLobby ? "true" : "false") +
           ",\"completedTutorials\":[\"Main\",\"LevelUpBooster\",\"SpeedBooster\"]}}";
}

// Works on whichever engine the latest Boot created. A second BootAt within a test destroys the
// first engine, so object pointers taken before it must not be used afterwards.
class DebugConsoleTest : public e2e::GameBootTest {
protected:
    // Started with the tutorials behind the player: straight into level `level`, or the lobby.
    void BootAt(int level, bool skipLobby = true, std::unique_ptr<engine::KeyValueStore> store = nullptr) {
        // A store handed over keeps its other keys, such as pins, but its "SaveData" is
        // overwritten below. A second BootAt(1, ...) therefore starts at level 1 again even if the
        // earlier run had moved on.
        if (!store) store = engine::KeyValueStore::InMemory();
        store->SetString("SaveData", ProgressStore(level, skipLobby));
        // The store now belongs to the engine and the local pointer is empty; from here on it is
        // read through engine_->store().
        Boot(std::move(store));
        if (skipLobby) {
            ASSERT_TRUE(WaitUntil([] { return engine::FindObjectOfType<game::GamePanelView>() != nullptr; }));
        } else {
            ASSERT_TRUE(WaitUntil([] { return engine::FindObjectOfType<game::LobbyPanelView>() != nullptr; }));
        }
        // A second and a half more at 60 frames per second, because the panel object existing does
        // not mean that its opening has finished.
        Tick(90);
    }
    // Checks before each frame, so a condition that already holds costs no time. The default of
    // 600 frames is 10 seconds, and the check after the loop still counts a condition met by the
    // very last frame.
    bool WaitUntil(const std::function<bool()>& done, int frames = 600) {
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            Tick(1);
        }
        return done();
    }
    void Tap(const engine::Component* target) {
        ASSERT_TRUE(target);
        // The tap needs frames to pass while it is carried out, so the helper is given a way to
        // advance the engine; the Tick after it lets the result of the tap take effect.
        testsupport::TapCentre(*target, [this] { Tick(1); });
        Tick(1);
    }
    void PressF1() {
        // Press and release go into separate frames so that the game sees the key held for one
        // frame. Ending with the key up makes the next call a new press.
        engine::InputSystem::current().SubmitKey(engine::Key::F1, true);
        Tick(1);
        engine::InputSystem::current().SubmitKey(engine::Key::F1, false);
        Tick(1);
    }
    static int Consoles() { return static_cast<int>(engine::FindObjectsOfType<BriselDebuggerController>().size()); }
    static bool ConsoleLoaded() {
        return engine::SceneManager::GetSceneByName(BriselDebuggerController::kSceneName).isLoaded();
    }
    BriselDebuggerController* OpenByF1() {
        PressF1();
        // Waits for exactly one controller, so a second console would fail here as surely as none
        // at all. Two more frames follow before the caller looks for buttons.
        EXPECT_TRUE(WaitUntil([] { return Consoles() == 1; }));
        Tick(2);
        return engine::FindObjectOfType<BriselDebuggerController>();
    }
    // The console's button labelled `name`: a category, "Exit" or an action of the open page.
    static game::DebugButton* ConsoleButton(const std::string& name) {
        // Searches the live objects anew on each call, so an action is found once its category has
        // been tapped. The first button with a matching name wins.
        for (auto* button : engine::FindObjectsOfType<game::DebugButton>()) {
            if (button->ButtonName == name) return button;
        }
        return nullptr;
    }
    void TapConsole(const std::string& name) {
        game::DebugButton* button = ConsoleButton(name);
        ASSERT_TRUE(button) << name;
        Tap(button->button.Get());
    }
    void ExitConsole() {
        TapConsole("Exit");
        // The scene unloads some frames after the tap. Waiting for it matters to callers that read
        // the time scale or the console count straight afterwards.
        ASSERT_TRUE(WaitUntil([] { return !ConsoleLoaded(); }));
        Tick(1);
    }
    // Parsed from the store on each call, so it shows what has been saved so far and not what the
    // game holds in memory.
    nlohmann::json Progress() { return nlohmann::json::parse(engine_->store().GetString("SaveData"))["progress"]; }
    // Index of the first message holding `text` at or after `from`, or -1.
    int IndexOf(const std::string& text, int from = 0) const {
        // Messages builds a new list on each call, but lines are appended in order, so an index
        // from one call can serve as `from` in a later one.
        const auto m = Messages();
        for (int i = from; i < static_cast<int>(m.size()); ++i) {
            if (m[static_cast<size_t>(i)].find(text) != std::string::npos) return i;
        }
        return -1;
    }
};

TEST_F(DebugConsoleTest, F1AndTheTriggerOpenOneConsoleEvenWhenAskedTwice) {
    BootAt(1);
    // Asked again while the first load is on its way.
    engine::InputSystem::current().SubmitKey(engine::Key::F1, true);
    Tick(1);
    engine::InputSystem::current().SubmitKey(engine::Key::F1, false);
    ASSERT_TRUE(game::DebugPanelTrigger::I);
    // The frame above has started the load but the console is not up yet. A request in this gap
    // has to be refused, or two consoles would arrive.
    EXPECT_FALSE(game::DebugPanelTrigger::I->RequestOpen());
    ASSERT_TRUE(WaitUntil([] { return ConsoleLoaded(); }));
    // And once it is up.
    PressF1();
    Tick(10);
    EXPECT_EQ(Consoles(), 1);
    // Two refusals are expected in the log: the RequestOpen during the load and the F1 press once
    // the console was up.
    EXPECT_GE(Count("The debug console is already open"), 2);
    ExitConsole();
    EXPECT_EQ(Consoles(), 0);

    Tap(game::DebugPanelTrigger::I->button.Get());
    EXPECT_TRUE(WaitUntil([] { return Consoles() == 1; }));
    // Whatever receives this tap while the console is open, the number of consoles has to stay at
    // one.
    Tap(game::DebugPanelTrigger::I->button.Get());
    Tick(10);
    EXPECT_EQ(Consoles(), 1);
}

// Screen rectangle of a UI object: lower left, upper right.
std::array<glm::vec2, 2> ScreenRect(const engine::Component& c) {
    // Corners 0 and 2 are diagonal opposites, which is enough to describe a rectangle whose sides
    // run along the axes.
    std::array<glm::vec3, 4> corners{};
    c.gameObject().transformAs<engine::RectTransform>()->GetWorldCorners(corners);
    return {glm::vec2(corners[0]), glm::vec2(corners[2])};
}

TEST_F(DebugConsoleTest, TheTriggerIsSmallSeeThroughAtTheRightEdgeAndClearOfTheHudButtons) {
    BootAt(1);
    ASSERT_TRUE(game::DebugPanelTrigger::I);
    engine::Button* trigger = game::DebugPanelTrigger::I->button.Get();
    ASSERT_TRUE(trigger);
    const auto [low, high] = ScreenRect(*trigger);
    const engine::Rect safe = engine::Screen::safeArea();
    // With a safe area 1000 wide starting at 0, the trigger must be narrower than 100 and its
    // right side must lie above 970 and at most at 1000.5. The extra half unit allows for rounding
    // in the layout.
    EXPECT_LT(high.x - low.x, safe.width * 0.1f) << "not small";
    EXPECT_GT(high.x, safe.xMax() - safe.width * 0.03f) << "not at the right edge";
    EXPECT_LE(high.x, safe.xMax() + 0.5f) << "out of the safe area";
    const auto* face = trigger->gameObject().GetComponent<engine::Image>();
    ASSERT_TRUE(face);
    EXPECT_LT(face->color.a, 1.0f);
    int hudButtons = 0;
    for (auto* button : engine::FindObjectsOfType<engine::Button>()) {
        // Inactive buttons are skipped because they cannot be covered, and the trigger because it
        // would overlap itself.
        if (button == trigger || !button->gameObject().activeInHierarchy()) continue;
        if (!button->gameObject().GetComponentInParent<game::GamePanelView>()) continue;
        ++hudButtons;
        const auto [bLow, bHigh] = ScreenRect(*button);
        // Two upright rectangles are apart when one ends before the other begins on at least one
        // axis. A button spanning x 700 to 900 is clear of a trigger starting at x 900, since
        // touching edges count as apart.
        const bool apart = bHigh.x <= low.x || high.x <= bLow.x || bHigh.y <= low.y || high.y <= bLow.y;
        EXPECT_TRUE(apart) << button->gameObject().name << " lies under the trigger";
    }
    // Without this the loop could pass by finding no HUD button to compare.
    EXPECT_GT(hudButtons, 1);
}

TEST_F(DebugConsoleTest, WinLevelFromTheConsoleCompletesTheLevelAndSaves) {
    BootAt(1);
    OpenByF1();
    TapConsole("LevelActions");
    TapConsole("WinLevel");
    Tick(5);
    // The count must be exactly one, so a win reported twice fails as well. The save then moves
    // from level 1 to level 2.
    EXPECT_EQ(Count("Tracked event level_completed, Level_02, 2"), 1);
    EXPECT_EQ(Progress()["level"], 2);
}

TEST_F(DebugConsoleTest, LoseLevelFromTheConsoleReportsTheStageThenTheLevelFailed) {
    BootAt(1);
    OpenByF1();
    TapConsole("LevelActions");
    TapConsole("LoseLevel");
    Tick(5);
    const int stage = IndexOf("Tracked event level_stage_failed");
    ASSERT_GE(stage, 0);
    // The search starts at the stage line, so a result above `stage` proves the order. If the
    // level line is missing or came earlier, IndexOf gives -1 and the check fails.
    EXPECT_GT(IndexOf("Tracked event level_failed, Level_02, 2", stage), stage);
    EXPECT_EQ(Count("Tracked event level_completed"), 0);
}

TEST_F(DebugConsoleTest, ExperienceActionsGrantTheirAmountsAndCopyLogsFillsTheClipboard) {
    BootAt(1);
    // The signal comes from the context of the running game, so the amounts are recorded only if
    // the console's actions reach that same context.
    auto& xpUpdated = game::MainContextRoot::Instance->context()->injectionBinder().Get<game::OnPlayerXPUpdatedSignal>();
    std::vector<int> granted;
    const auto token = xpUpdated.AddListener([&granted](int amount) { granted.push_back(amount); });
    OpenByF1();
    TapConsole("LevelActions");
    for (const char* action : {"Add1000XP", "Add100XP", "Add10XP"}) TapConsole(action);
    EXPECT_EQ(granted, (std::vector<int>{1000, 100, 10}));
    // The listener writes into the local vector by reference, so it is removed before that vector
    // goes out of scope.
    xpUpdated.RemoveListener(token);

    // Emptied first, so that text found in the clipboard later must have been put there by
    // CopyLogs.
    engine::Clipboard::SetText("");
    TapConsole("CommonActions");
    TapConsole("CopyLogs");
    const std::string copied = engine::Clipboard::GetText();
    EXPECT_NE(copied.find("Tracked event level_started"), std::string::npos) << copied.substr(0, 400);
    // The joined logs are read again here, so equality also needs nothing to have been added to
    // them since the copy was made.
    EXPECT_EQ(copied, game::LogsManager::JoinedLogs());
}

TEST_F(DebugConsoleTest, PinsAndTheStripSideAreKeptAcrossRunsAndReachTheLiveGame) {
    BootAt(1);
    OpenByF1();
    TapConsole("LevelActions");
    game::DebugButton* win = ConsoleButton("WinLevel");
    ASSERT_TRUE(win);
    // The pin button is separate from the action's own button. Tapping it must store the pin
    // without winning the level, which the count after ExitConsole confirms.
    Tap(win->pinButton.Get());
    // The default of -1 tells a missing key apart from a stored value.
    EXPECT_EQ(engine_->store().GetInt("IS_PINNED_WinLevel", -1), 1);
    TapConsole("Other");
    TapConsole("MovePinnedButtonsToTop");
    EXPECT_EQ(engine_->store().GetString("PIN_BUTTONS_SIDE"), "Top");
    ExitConsole();
    EXPECT_EQ(Count("Tracked event level_completed"), 0) << "pinning ran the action";

    // The next run of the program on the same store.
    BootAt(1, true, CopyStore());
    // This strip belongs to the second engine. CopyStore ran as an argument, before BootAt shut
    // the first engine down, and `win` from that run is no longer valid.
    game::PinnedButtonsLayout* strip = game::PinnedButtonsLayout::I;
    ASSERT_TRUE(strip);
    ASSERT_EQ(strip->pinnedButtons.size(), 1u);
    game::DebugPinnedButton* pinned = strip->Find("WinLevel");
    ASSERT_TRUE(pinned);
    EXPECT_EQ(strip->side(), game::PinSide::Top);
    // The Top side uses the horizontal layout, and the pinned button has to be a child of that
    // layout, not merely listed in the strip.
    EXPECT_EQ(strip->currentLayoutGroup, strip->horizontalLayout.Get());
    EXPECT_EQ(strip->horizontalLayout->childAlignment, engine::TextAnchor::UpperCenter);
    EXPECT_EQ(pinned->transform().parent(), &strip->horizontalLayout->transform());

    // The strip's button reaches this run's game.
    Tap(pinned->button.Get());
    Tick(5);
    // Boot also starts a new log capture, so this counts wins of the second run alone.
    EXPECT_EQ(Count("Tracked event level_completed, Level_02, 2"), 1);
    EXPECT_EQ(Progress()["level"], 2);

    OpenByF1();
    TapConsole("LevelActions");
    ASSERT_TRUE(ConsoleButton("WinLevel"));
    // The page is built from the stored pin: the action offers to unpin, and opening the page must
    // not add a second button to the strip.
    EXPECT_EQ(ConsoleButton("WinLevel")->pinButtonText->text, "unpin");
    EXPECT_EQ(strip->pinnedButtons.size(), 1u);
    ExitConsole();

    Tap(strip->Find("WinLevel")->unPinButton.Get());
    // Unpinning removes the key altogether; a stored 0 would fail here.
    EXPECT_FALSE(engine_->store().HasKey("IS_PINNED_WinLevel"));
    EXPECT_TRUE(strip->pinnedButtons.empty());
}

TEST_F(DebugConsoleTest, ClearSavesLeavesTheStoreOfAFirstLaunch) {
    // What a first launch leaves in the store once the game is up.
    Boot();
    ASSERT_TRUE(WaitUntil([] { return engine::FindObjectOfType<game::GamePanelView>() != nullptr; }));
    Tick(120);
    // The keys are gathered in the order the store lists them, and the comparison at the end is
    // sensitive to that order too.
    std::vector<std::string> firstLaunchKeys;
    for (const auto& e : engine_->store().Entries()) firstLaunchKeys.push_back(e.key);
    const std::string firstLaunchSave = engine_->store().GetString("SaveData");

    auto store = engine::KeyValueStore::InMemory();
    // A pin, a strip side, a stamina value and a key unrelated to the console: clearing that
    // spared one of them would show up in the key list.
    store->SetInt("IS_PINNED_ShakeCamera", 1);
    store->SetString("PIN_BUTTONS_SIDE", "Right");
    store->SetInt("stamina.current", 2);
    store->SetString("something.else", "x");
    BootAt(2, true, std::move(store));
    ASSERT_TRUE(game::PinnedButtonsLayout::I);
    // Proves that the pin was loaded, so that the empty strip at the end is the work of
    // ClearSaves.
    ASSERT_EQ(game::PinnedButtonsLayout::I->pinnedButtons.size(), 1u);

    auto* oldRoot = game::MainContextRoot::Instance;
    OpenByF1();
    TapConsole("CommonActions");
    TapConsole("ClearSaves");
    // The old root is compared by address and never dereferenced, as it may be gone. A null
    // Instance would pass this wait too, so the wait for the game panel follows.
    ASSERT_TRUE(WaitUntil([oldRoot] { return game::MainContextRoot::Instance != oldRoot; }));
    ASSERT_TRUE(WaitUntil([] { return engine::FindObjectOfType<game::GamePanelView>() != nullptr; }));
    // The same 120 frames as after the first launch, so both stores are read at the same stage of
    // the game.
    Tick(120);

    std::vector<std::string> keys;
    for (const auto& e : engine_->store().Entries()) keys.push_back(e.key);
    EXPECT_EQ(keys, firstLaunchKeys);
    EXPECT_EQ(engine_->store().GetString("SaveData"), firstLaunchSave);
    EXPECT_TRUE(game::PinnedButtonsLayout::I->pinnedButtons.empty());
    EXPECT_EQ(game::PinnedButtonsLayout::I->side(), game::PinSide::Left);
    EXPECT_FALSE(ConsoleLoaded());
}

TEST_F(DebugConsoleTest, InPlayTheConsoleFreezesTheGameAndLeavingLetsItRun) {
    BootAt(1);
    ASSERT_EQ(engine::Time::timeScale(), 1.0f);
    OpenByF1();
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    // Ticks pass real time, so the engine keeps running for a second here while the time scale has
    // to stay at 0.
    Tick(60);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    ExitConsole();
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(DebugConsoleTest, InTheLobbyLeavingTheConsoleKeepsTheGameFrozen) {
    BootAt(1, false);
    // The lobby already holds the game at 0 before the console opens, so leaving the console must
    // not simply set the scale to 1.
    ASSERT_EQ(engine::Time::timeScale(), 0.0f);
    OpenByF1();
    ExitConsole();
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
}

TEST_F(DebugConsoleTest, UnderThePausePanelLeavingTheConsoleKeepsTheGamePaused) {
    BootAt(1);
    Tap(engine::FindObjectOfType<game::PauseButtonView>()->button.Get());
    ASSERT_TRUE(WaitUntil([] { return engine::FindObjectOfType<game::PausePanelView>() != nullptr; }));
    // Gives the pause a second to take hold, so that the zero checked next belongs to the pause
    // panel and not to the console.
    Tick(60);
    ASSERT_EQ(engine::Time::timeScale(), 0.0f);
    OpenByF1();
    ExitConsole();
    Tick(60);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_TRUE(engine::FindObjectOfType<game::PausePanelView>());
}

TEST_F(DebugConsoleTest, APendingReleaseDoesNotUnfreezeTheGameUnderTheConsole) {
    BootAt(1);
    Tap(engine::FindObjectOfType<game::PauseButtonView>()->button.Get());
    auto* pause = engine::FindObjectOfType<game::PausePanelView>();
    // The panel may not exist yet right after the tap. The lambda assigns `pause` by reference, so
    // once the wait succeeds the pointer is set for the Continue tap.
    ASSERT_TRUE(WaitUntil([&pause] { return (pause = engine::FindObjectOfType<game::PausePanelView>()) != nullptr; }));
    Tick(60);
    // Continue releases the pause after the panel's delay; the console opens before it is due.
    Tap(pause->continueButton.Get());
    OpenByF1();
    // Three seconds of real time, during which the pending release gets its chance to fire under
    // the open console.
    Tick(180);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f) << "the release unfroze the game under the console";
    ExitConsole();
    // The release must not be lost either: with both the pause and the console gone, the game runs
    // again.
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

}  // namespace
