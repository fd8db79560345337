// Level 1 won by its replay in the real game, headless: the win panel opens with the stars its
// time earned, and its continue button, tapped through the engine's input, restarts the game
// through the loading scene straight into the next level.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include "app/Options.h"
#include "app/Run.h"
#include "engine/core/Engine.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/InputSystem.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Utils/Timer.h"
#include "game/Views/Panels/WinPanel/Star.h"
#include "game/Views/Panels/WinPanel/WinPanelMediator.h"
#include "game/Views/Panels/WinPanel/WinPanelView.h"
#include "support/EngineTest.h"

namespace {

// The defaults cannot pass for a good run. exitCode starts at -1, and if TapContinue leaves early,
// expectedStars stays at -1 and fails the test's check for at least one star, even though litStars
// then equals it.
struct WinRound {
    int exitCode = -1;
    bool panelShown = false;
    int expectedStars = -1;
    int litStars = -1;
    std::string expectedTime;
    std::string shownTime;
    std::string counter;
    bool tapped = false;
    // After the tap.
    bool winPanelGone = false;
    bool nextLevelEntered = false;
    bool lobbyShown = false;
    int nextLevelStarts = 0;
    std::vector<std::string> errors;
    std::string save;
};

bool Loaded(const char* scene) { return engine::SceneManager::GetSceneByName(scene).isLoaded(); }

// Picks the timer by its Id, since more than one may exist. Returns null when none matches, and
// TapContinue then leaves before it reads any progress.
const game::Timer* GameTimer() {
    for (const game::Timer* timer : engine::FindObjectsOfType<game::Timer>(true)) {
        if (timer->Id() == "Game") return timer;
    }
    return nullptr;
}

// Steps the engine by hand at a fixed 60 frames a second, so every wait is a number of frames: 30
// frames are half a second, 600 are ten seconds.
void Frames(engine::Engine& engine, int count) {
    for (int i = 0; i < count; ++i) engine.Tick(1.0f / 60.0f);
}

// Reads the open win panel, then taps the centre of its continue button and plays on until the
// next level's HUD is up.
void TapContinue(engine::Engine& engine, WinRound& round, testsupport::LogCapture& capture) {
    auto* view = engine::FindObjectOfType<game::WinPanelView>();
    const game::Timer* timer = GameTimer();
    round.panelShown = view != nullptr;
    if (!view || !timer || !view->continueButton) return;
    // The expected stars come from the mediator's own rule applied to the timer's progress, so the
    // check compares the panel with the rule and does not depend on the exact time the replay
    // took.
    round.expectedStars = game::WinPanelMediator::CalculateStars(timer->Progress());
    round.litStars = 0;
    for (const auto& star : view->stars) round.litStars += star->IsActive() ? 1 : 0;
    const int used = static_cast<int>(timer->TimeCompleted());
    // The cast has already dropped the fraction, and seconds are padded to two digits: 75.9
    // seconds give 1:15 and 5 seconds give 0:05.
    round.expectedTime = fmt::format("{}:{:02}", used / 60, used % 60);
    round.shownTime = view->timer->text;
    round.counter = view->progressBarCounter->text;

    std::array<glm::vec3, 4> corners;
    view->continueButton->gameObject().transformAs<engine::RectTransform>()->GetWorldCorners(corners);
    // Corners 0 and 2 lie diagonally opposite, so their average is the middle of the button: (100,
    // 200) and (300, 260) give (200, 230).
    const glm::vec2 centre = (glm::vec2(corners[0]) + glm::vec2(corners[2])) * 0.5f;
    // Empties the log so that what is counted below comes after the tap. The caller has to copy
    // the earlier errors before this point.
    capture.Clear();
    // Press and release are submitted apart, with frames between them, so the engine processes
    // each one as its own change of state.
    engine::InputSystem::current().SubmitPointer(centre, true);
    Frames(engine, 2);
    engine::InputSystem::current().SubmitPointer(centre, false);
    Frames(engine, 2);
    // The pointer comparison must come first. If the panel has been destroyed, the search no
    // longer returns it, and the && stops before the old pointer is read.
    round.tapped = view == engine::FindObjectOfType<game::WinPanelView>() && view->buttonIsPressed;
    // Leaves early if GamePanel loads. The test expects the lobby instead, so a passing run spends
    // all 600 frames here, and the 30 after them let the new scene settle.
    for (int i = 0; i < 600 && !Loaded("GamePanel"); ++i) Frames(engine, 1);
    Frames(engine, 30);
    round.winPanelGone = !Loaded("WinPanel") && !engine::FindObjectOfType<game::WinPanelView>(true);
    round.nextLevelEntered = Loaded("GamePanel");
    round.lobbyShown = Loaded("LobbyPanel");
    for (const auto& line : capture.lines()) {
        round.nextLevelStarts += engine::StripColorMarkup(line.message).find("Tracked event level_started, Level_02") !=
                                         std::string::npos
                                     ? 1
                                     : 0;
    }
}

WinRound PlayAndContinue() {
    app::Options options;
    options.headless = true;
    options.storePath = ":memory:";
    options.seed = 1;
    options.replayPath = std::string(SKYSTRIKE_SOURCE_ASSETS) + "/../tests/e2e/replays/Level_01.json";
    WinRound round;
    // Declared outside the hooks because both hold it by reference. It is created in onStart and
    // released in onFinish, so it records what happens between them.
    std::unique_ptr<testsupport::LogCapture> capture;
    app::RunHooks hooks;
    hooks.onStart = [&](engine::Engine& engine) {
        capture = std::make_unique<testsupport::LogCapture>();
        engine.store().SetString("SaveData", R"({"progress":{"level":0,"game_num":0,"skipLobby":true}})");
    };
    hooks.onFinish = [&](engine::Engine& engine) {
        // Copied before TapContinue clears the capture, otherwise errors from playing the level
        // would be lost. Those logged after the tap are appended below.
        round.errors = capture->errors();
        TapContinue(engine, round, *capture);
        for (const auto& error : capture->errors()) round.errors.push_back(error);
        capture.reset();
        round.save = engine.store().GetString("SaveData");
    };
    round.exitCode = app::RunGame(options, hooks);
    return round;
}

TEST(WinPanelRoundTest, TheWonLevelShowsItsStarsAndContinueGoesThroughTheLoadingSceneToTheLobby) {
    const WinRound round = PlayAndContinue();
    ASSERT_EQ(round.exitCode, 0);
    ASSERT_TRUE(round.panelShown) << "the replay did not end on the win panel";
    EXPECT_GE(round.expectedStars, 1) << "the replay wins with time to spare";
    EXPECT_EQ(round.litStars, round.expectedStars);
    EXPECT_EQ(round.shownTime, round.expectedTime);
    EXPECT_EQ(round.counter.substr(0, 2), "1/") << round.counter;
    EXPECT_TRUE(round.tapped) << "the tap did not reach the continue button";
    EXPECT_TRUE(round.winPanelGone);
    // The skip-lobby flag was spent by the start it was set for: the win leads to the lobby, which
    // pays the reward and starts the next level on its play button.
    EXPECT_TRUE(round.lobbyShown);
    EXPECT_FALSE(round.nextLevelEntered);
    EXPECT_EQ(round.nextLevelStarts, 0);
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty vector.
    EXPECT_TRUE(round.errors.empty()) << round.errors.front();
    // The trailing comma closes the number: without it a level of 10 or 12 would match too.
    EXPECT_NE(round.save.find("\"level\":1,"), std::string::npos) << round.save;
}

}  // namespace
