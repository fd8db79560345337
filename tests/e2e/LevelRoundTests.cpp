// A level played as one round of the real game, headless: won by its replay, or left to run out
// of time. Each run checks the panel scene that opens, what the save holds afterwards and the
// analytics lines in the order they were written.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/Options.h"
#include "app/Run.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/storage/KeyValueStore.h"
#include "support/EngineTest.h"

namespace {

struct Round {
    int exitCode = -1;
    std::vector<std::string> tracked;  // "Tracked event ..." lines, in order
    std::vector<std::string> errors;
    std::string save;
    std::vector<std::string> loadedPanels;
};

const char* const kPanels[] = {"GamePanel", "WinPanel", "LosePanel", "PausePanel", "LobbyPanel"};

// Level 1 entered directly by a player who has finished the main tutorial.
Round Play(const std::string& replay, double seconds) {
    app::Options options;
    options.headless = true;
    options.storePath = ":memory:";
    options.seed = 1;
    if (!replay.empty()) options.replayPath = std::string(SKYSTRIKE_SOURCE_ASSETS) + "/../tests/e2e/replays/" + replay;
    if (seconds > 0) options.seconds = seconds;
    Round round;
    std::unique_ptr<testsupport::LogCapture> capture;
    app::RunHooks hooks;
    hooks.onStart = [&](engine::Engine& engine) {
        capture = std::make_unique<testsupport::LogCapture>();
        engine.store().SetString("SaveData",
                                 R"({"progress":{"level":0,"game_num":0,"skipLobby":true,"completedTutorials":["Main"]}})");
    };
    hooks.onFinish = [&](engine::Engine& engine) {
        for (const auto& line : capture->lines()) {
            const std::string text = engine::StripColorMarkup(line.message);
            const size_t at = text.find("Tracked event ");
            if (at != std::string::npos) round.tracked.push_back(text.substr(at));
        }
        round.errors = capture->errors();
        capture.reset();
        round.save = engine.store().GetString("SaveData");
        for (const char* panel : kPanels) {
            if (engine::SceneManager::GetSceneByName(panel).isLoaded()) round.loadedPanels.emplace_back(panel);
        }
    };
    round.exitCode = app::RunGame(options, hooks);
    return round;
}

std::vector<std::string> Names(const std::vector<std::string>& tracked) {
    std::vector<std::string> names;
    for (const auto& line : tracked) {
        const std::string rest = line.substr(std::string("Tracked event ").size());
        names.push_back(rest.substr(0, rest.find(',')));
    }
    return names;
}

TEST(LevelRoundTest, AWonLevelHidesTheHudOpensTheWinPanelAndMovesTheSaveOn) {
    const Round round = Play("Level_01.json", 0);
    ASSERT_EQ(round.exitCode, 0);
    EXPECT_TRUE(round.errors.empty()) << round.errors.front();
    // The HUD hid itself after the win; the win panel stays.
    EXPECT_EQ(round.loadedPanels, std::vector<std::string>{"WinPanel"});
    // A direct start reports the start twice, around the application's own report.
    const std::vector<std::string> expected{"level_started", "application_loaded", "level_started",
                                            "level_completed"};
    EXPECT_EQ(Names(round.tracked), expected);
    EXPECT_NE(round.save.find("\"level\":1,"), std::string::npos) << round.save;
    EXPECT_NE(round.save.find("\"game_num\":1,"), std::string::npos) << round.save;
    EXPECT_NE(round.save.find("\"isWinForReward\":true"), std::string::npos) << round.save;
}

TEST(LevelRoundTest, RunningOutOfTimeLosesOnceAndOpensTheLosePanelOverTheFadedHud) {
    // Level 1 gives 90 seconds; nobody drops a bomb.
    const Round round = Play("", 93.0);
    ASSERT_EQ(round.exitCode, 0);
    EXPECT_TRUE(round.errors.empty()) << round.errors.front();
    const std::vector<std::string> panels{"GamePanel", "LosePanel"};
    EXPECT_EQ(round.loadedPanels, panels);
    // One time-out, one failure report.
    const std::vector<std::string> expected{"level_started", "application_loaded", "level_started",
                                            "level_stage_failed", "level_failed"};
    EXPECT_EQ(Names(round.tracked), expected);
    ASSERT_EQ(round.tracked.size(), expected.size());
    EXPECT_NE(round.tracked.back().find("Level_01"), std::string::npos) << round.tracked.back();
    // Nothing was won: the level and the games played stay.
    EXPECT_NE(round.save.find("\"level\":0,"), std::string::npos) << round.save;
    EXPECT_NE(round.save.find("\"game_num\":0,"), std::string::npos) << round.save;
}

}  // namespace
