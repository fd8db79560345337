// Plays each shipped level headless from its committed replay and checks that the play wins it.
//
// The replays (tests/e2e/replays/Level_NN.json) are written by tools/gen_replays.py, which flies a
// route over the level and bombs on the way. A play depends on the level's content and on every
// draw from the shared random generator (templates, headings, part colours), so when content or
// the draws change and a level is no longer won: adjust that level's route or seed in
// tools/gen_replays.py, re-run it, and try the replay with
//   build/release/src/skystrike --headless --seed SEED --store FILE --replay tests/e2e/replays/Level_NN.json
// where FILE holds a "SaveData" on that level (`skystrike store set SaveData '...' --store FILE`).

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/Options.h"
#include "app/Run.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/storage/KeyValueStore.h"
#include "game/Configs/LevelsConfig.h"
#include "game/Core/Config.h"
#include "support/EngineTest.h"

namespace {

struct WinningReplay {
    const char* name;  // the level's description asset, and its replay's file name
    int index;         // the level's index in the catalogue
    unsigned seed;     // the seed the replay was made with
};

void PrintTo(const WinningReplay& replay, std::ostream* os) { *os << replay.name; }

// Everything the run leaves that the checks read.
struct Outcome {
    int exitCode = -1;
    std::vector<std::string> log;
    std::vector<std::string> errors;
    std::string save;
    int expectedNextLevel = -1;
    int softReward = -1;
};

Outcome Play(const WinningReplay& replay) {
    app::Options options;
    options.headless = true;
    options.storePath = ":memory:";
    options.seed = replay.seed;
    options.replayPath = std::string(SKYSTRIKE_SOURCE_ASSETS) + "/../tests/e2e/replays/" + replay.name + ".json";
    Outcome outcome;
    std::unique_ptr<testsupport::LogCapture> capture;
    app::RunHooks hooks;
    hooks.onStart = [&](engine::Engine& engine) {
        capture = std::make_unique<testsupport::LogCapture>();
        // A player who has passed every level before this one and goes straight into it; the
        // rest of the save starts as a first session's.
        const std::string level = std::to_string(replay.index);
        engine.store().SetString("SaveData", "{\"progress\":{\"level\":" + level + ",\"game_num\":" + level +
                                                 ",\"skipLobby\":true}}");
    };
    hooks.onFinish = [&](engine::Engine& engine) {
        for (const auto& line : capture->lines()) outcome.log.push_back(engine::StripColorMarkup(line.message));
        outcome.errors = capture->errors();
        capture.reset();
        outcome.save = engine.store().GetString("SaveData");
        if (const game::Config* config = game::Config::Instance; config && config->LevelsConfig()) {
            outcome.expectedNextLevel = config->LevelsConfig()->GetNextLevelIndex(replay.index);
            outcome.softReward = config->LevelsConfig()->GetLevelByIndex(replay.index).SoftReward();
        }
    };
    outcome.exitCode = app::RunGame(options, hooks);
    return outcome;
}

int CountContaining(const std::vector<std::string>& lines, const std::string& text) {
    int n = 0;
    for (const auto& line : lines) n += line.find(text) != std::string::npos ? 1 : 0;
    return n;
}

class WinningReplaysTest : public ::testing::TestWithParam<WinningReplay> {};

TEST_P(WinningReplaysTest, ThePlayMeetsEveryGoalAndTheSaveMovesOn) {
    const WinningReplay& replay = GetParam();
    const Outcome outcome = Play(replay);
    ASSERT_EQ(outcome.exitCode, 0);
    EXPECT_EQ(CountContaining(outcome.log, "Tracked event level_started, " + std::string(replay.name)), 2)
        << "a direct start reports the start twice";
    // The tag, the level's number (games passed + 1) and the soft balance (the reward waits for
    // the lobby).
    const std::string completed = "Tracked event level_completed, " + std::string(replay.name) + ", " +
                                  std::to_string(replay.index + 1) + ", 0";
    EXPECT_EQ(CountContaining(outcome.log, completed), 1) << "no line \"" << completed << "\"";
    EXPECT_EQ(CountContaining(outcome.log, "Tracked event level_failed"), 0);
    EXPECT_TRUE(outcome.errors.empty()) << outcome.errors.front();

    ASSERT_GE(outcome.expectedNextLevel, 0);
    const std::string save = outcome.save;
    EXPECT_NE(save.find("\"level\":" + std::to_string(outcome.expectedNextLevel) + ","), std::string::npos) << save;
    EXPECT_NE(save.find("\"game_num\":" + std::to_string(replay.index + 1) + ","), std::string::npos) << save;
    EXPECT_NE(save.find("\"isWinForReward\":true"), std::string::npos) << save;
    EXPECT_NE(save.find("\"reward_in_lobby\":" + std::to_string(outcome.softReward) + ","), std::string::npos) << save;
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, WinningReplaysTest,
                         ::testing::Values(WinningReplay{"Level_01", 0, 1}, WinningReplay{"Level_02", 1, 1},
                                           WinningReplay{"Level_03", 2, 3}),
                         [](const ::testing::TestParamInfo<WinningReplay>& c) {
                             return std::string(c.param.name);
                         });

}  // namespace
