// The bot of `skystrike autoplay` plays every level of the catalogue headless: it wins each with
// seed 1, and a run in which it never touches the screen after the lobby loses. Levels join as
// the catalogue lists them. Optimised builds without sanitizers play every level; debug and
// sanitizer builds, where a level takes tens of seconds, play the first, a middle and the last.

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/Autoplay.h"

namespace {

#if defined(NDEBUG) && !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_UNDEFINED__)
constexpr bool kEveryLevel = true;
#else
constexpr bool kEveryLevel = false;
#endif

const app::AutoplayCatalogue& Catalogue() {
    static const app::AutoplayCatalogue catalogue = [] {
        app::AutoplayCatalogue c;
        std::string error;
        if (!app::ReadAutoplayCatalogue(c, error)) ADD_FAILURE() << "the catalogue does not load: " << error;
        return c;
    }();
    return catalogue;
}

// Level numbers, 1 the first.
std::vector<int> Levels(bool every) {
    const int count = static_cast<int>(Catalogue().timeLimits.size());
    std::vector<int> levels;
    if (every) {
        for (int n = 1; n <= count; ++n) levels.push_back(n);
    } else {
        for (int n : {1, (count + 1) / 2, count}) {
            if (n >= 1 && std::find(levels.begin(), levels.end(), n) == levels.end()) levels.push_back(n);
        }
    }
    return levels;
}

float TimeLimit(int level) { return Catalogue().timeLimits.at(static_cast<size_t>(level - 1)); }

std::string SaveLevel(const std::string& save) {
    const size_t at = save.find("\"level\":");
    return at == std::string::npos ? "" : save.substr(at, save.find(',', at) - at);
}

class AutoplayWins : public ::testing::TestWithParam<int> {};

TEST_P(AutoplayWins, TheBotWinsWithSeedOneAndTheSaveMovesOn) {
    const int level = GetParam();
    const app::AutoplayRun run = app::PlayAutoplay(level, 1, false, TimeLimit(level));
    ASSERT_EQ(run.exitCode, 0);
    const app::AutoplayOutcome& o = run.outcome;
    ASSERT_TRUE(o.finished);
    EXPECT_FALSE(o.lobbyMissed);
    EXPECT_TRUE(o.won) << app::AutoplayLine(run);
    EXPECT_GT(o.timeLeft, 0.0f);
    EXPECT_LE(o.timeLeft, TimeLimit(level));
    EXPECT_GT(o.parts + o.units, 0);
    EXPECT_NE(run.save.find("\"isWinForReward\":true"), std::string::npos) << run.save;
    EXPECT_NE(run.save.find("\"game_num\":" + std::to_string(level) + ","), std::string::npos) << run.save;
}

INSTANTIATE_TEST_SUITE_P(Catalogue, AutoplayWins, ::testing::ValuesIn(Levels(kEveryLevel)),
                         [](const ::testing::TestParamInfo<int>& c) { return "Level" + std::to_string(c.param); });

class AutoplayIdle : public ::testing::TestWithParam<int> {};

TEST_P(AutoplayIdle, NotTouchingTheScreenLoses) {
    const int level = GetParam();
    const app::AutoplayRun run = app::PlayAutoplay(level, 1, true, TimeLimit(level));
    ASSERT_EQ(run.exitCode, 0);
    const app::AutoplayOutcome& o = run.outcome;
    ASSERT_TRUE(o.finished);
    EXPECT_FALSE(o.won) << app::AutoplayLine(run);
    EXPECT_EQ(o.parts, 0);
    EXPECT_EQ(o.units, 0);
    // The lose panel came (with the time-out, or earlier when missiles shoot the plane down), not
    // the safety stop half a minute after the time limit.
    EXPECT_LT(static_cast<double>(o.frames), (static_cast<double>(TimeLimit(level)) + 25.0) * 60.0);
    EXPECT_NE(run.save.find("\"game_num\":" + std::to_string(level - 1) + ","), std::string::npos) << run.save;
    EXPECT_EQ(SaveLevel(run.save), "\"level\":" + std::to_string(level - 1)) << run.save;
}

// The first and the last level: a run lasts the whole time limit.
INSTANTIATE_TEST_SUITE_P(Catalogue, AutoplayIdle,
                         ::testing::ValuesIn([] {
                             std::vector<int> levels = Levels(false);
                             if (levels.size() > 2) levels.erase(levels.begin() + 1);
                             return levels;
                         }()),
                         [](const ::testing::TestParamInfo<int>& c) { return "Level" + std::to_string(c.param); });

}  // namespace
