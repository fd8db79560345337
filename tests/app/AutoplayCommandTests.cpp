#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "app/Options.h"

namespace {

namespace fs = std::filesystem;

struct Outcome {
    int exitCode = -1;
    std::string out;
    std::string err;
};

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The real executable, as the level designer runs it, against `assets` (the source tree's by default).
Outcome Autoplay(const std::string& args, const std::string& assets = SKYSTRIKE_SOURCE_ASSETS) {
    const fs::path base = fs::temp_directory_path() / ("skystrike_autoplay_" + std::to_string(::getpid()));
    const fs::path out = base.string() + ".out";
    const fs::path err = base.string() + ".err";
    const std::string command = "SKYSTRIKE_ASSETS='" + assets + "' '" + SKYSTRIKE_BINARY_DIR +
                                "/src/skystrike' autoplay " + args + " >'" + out.string() + "' 2>'" + err.string() + "'";
    Outcome o;
    const int status = std::system(command.c_str());
    if (WIFEXITED(status)) o.exitCode = WEXITSTATUS(status);
    o.out = ReadAll(out);
    o.err = ReadAll(err);
    fs::remove(out);
    fs::remove(err);
    return o;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::vector<std::string> Split(const std::string& s) {
    std::vector<std::string> out;
    std::istringstream in(s);
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

struct ParseCase {
    const char* name;
    const char* args;
    const char* error;  // a piece of the error, "" for none
    int level;
    unsigned seeds;
    unsigned seed;  // 0: not given
    bool idle;
    bool json;
};

class AutoplayParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(AutoplayParse, ReadsTheOptionsOrNamesWhatIsWrong) {
    const ParseCase& c = GetParam();
    const app::ParseResult r = app::ParseOptions(Split(c.args));
    EXPECT_TRUE(r.options.autoplay);
    if (*c.error) {
        EXPECT_NE(r.error.find(c.error), std::string::npos) << "'" << r.error << "' for: " << c.args;
        return;
    }
    ASSERT_EQ(r.error, "") << c.args;
    EXPECT_EQ(r.options.autoplayLevel, c.level);
    EXPECT_EQ(r.options.autoplaySeeds, c.seeds);
    EXPECT_EQ(r.options.seed.value_or(0u), c.seed);
    EXPECT_EQ(r.options.autoplayIdle, c.idle);
    EXPECT_EQ(r.options.autoplayJson, c.json);
}

INSTANTIATE_TEST_SUITE_P(
    Table, AutoplayParse,
    ::testing::Values(ParseCase{"LevelOnly", "autoplay --level 5", "", 5, 1, 0, false, false},
                      ParseCase{"EveryOption", "autoplay --level 2 --seeds 5 --seed 7 --idle --json", "", 2, 5, 7, true, true},
                      ParseCase{"JsonAndSeedZero", "autoplay --json --seed 0 --level 30", "", 30, 1, 0, false, true},
                      ParseCase{"NoLevel", "autoplay", "missing --level", 0, 1, 0, false, false},
                      ParseCase{"LevelWithoutValue", "autoplay --level", "--level needs a level number", 0, 1, 0, false, false},
                      ParseCase{"LevelZero", "autoplay --level 0", "--level needs a level number", 0, 1, 0, false, false},
                      ParseCase{"LevelNotANumber", "autoplay --level two", "--level needs a level number", 0, 1, 0, false, false},
                      ParseCase{"NoSeeds", "autoplay --level 1 --seeds 0", "--seeds needs a count", 0, 1, 0, false, false},
                      ParseCase{"NegativeSeeds", "autoplay --level 1 --seeds -2", "--seeds needs a count", 0, 1, 0, false, false},
                      ParseCase{"SeedNotANumber", "autoplay --level 1 --seed x", "--seed needs", 0, 1, 0, false, false},
                      ParseCase{"SeedsPastTheLargest", "autoplay --level 1 --seed 4294967295 --seeds 2", "largest seed", 0, 1, 0, false, false},
                      ParseCase{"AGameOption", "autoplay --level 1 --headless", "unknown option '--headless'", 0, 1, 0, false, false}),
    [](const ::testing::TestParamInfo<ParseCase>& c) { return std::string(c.param.name); });

TEST(AutoplayCommand, HelpDocumentsTheOptionsAndExitCodes) {
    const Outcome o = Autoplay("--help");
    EXPECT_EQ(o.exitCode, 0);
    for (const char* piece : {"Usage: skystrike autoplay --level N", "--seeds K", "--idle", "--json", "Exit codes:",
                              "2  bad arguments, or no such level"}) {
        EXPECT_NE(o.out.find(piece), std::string::npos) << piece << " in:\n" << o.out;
    }
}

TEST(AutoplayCommand, BadArgumentsAndALevelTheCatalogueLacksExitTwo) {
    const Outcome missing = Autoplay("--seeds 2");
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_NE(missing.err.find("missing --level"), std::string::npos) << missing.err;
    const Outcome beyond = Autoplay("--level 999");
    EXPECT_EQ(beyond.exitCode, 2);
    EXPECT_NE(beyond.err.find("there is no level 999"), std::string::npos) << beyond.err;
    EXPECT_EQ(beyond.out, "");
}

TEST(AutoplayCommand, ABrokenCatalogueExitsOne) {
    const fs::path assets = fs::temp_directory_path() / ("skystrike_autoplay_assets_" + std::to_string(::getpid()));
    fs::remove_all(assets);
    fs::copy(SKYSTRIKE_SOURCE_ASSETS, assets, fs::copy_options::recursive);
    std::ofstream(assets / "config/LevelsConfig.json") << "{\"worlds\": [";
    const Outcome o = Autoplay("--level 1", assets.string());
    fs::remove_all(assets);
    EXPECT_EQ(o.exitCode, 1);
    EXPECT_NE(o.err.find("LevelsConfig"), std::string::npos) << o.err;
    EXPECT_EQ(o.out, "");
}

TEST(AutoplayCommand, JsonGivesOneObjectPerSeedThenTheSummary) {
    const Outcome o = Autoplay("--level 1 --seeds 2 --json");
    ASSERT_EQ(o.exitCode, 0) << o.err;
    const std::vector<std::string> lines = Lines(o.out);
    ASSERT_EQ(lines.size(), 3u) << o.out;
    for (size_t i = 0; i < 2; ++i) {
        const std::string& line = lines[i];
        // Every member, in order, and nothing else.
        const std::string head = "{\"level\":1,\"seed\":" + std::to_string(i + 1) + ",\"won\":";
        EXPECT_EQ(line.rfind(head, 0), 0u) << line;
        size_t at = 0;
        for (const char* key : {"\"won\":", "\"timeLeft\":", "\"timeLimit\":90,", "\"parts\":", "\"units\":",
                                "\"frames\":", "\"idle\":false}"}) {
            const size_t found = line.find(key, at);
            ASSERT_NE(found, std::string::npos) << key << " after " << at << " in " << line;
            at = found;
        }
        EXPECT_EQ(line.back(), '}');
        EXPECT_EQ(std::count(line.begin(), line.end(), ':'), 9) << line;
    }
    EXPECT_EQ(lines[2].rfind("{\"summary\":{\"level\":1,\"runs\":2,\"won\":", 0), 0u) << lines[2];
}

TEST(AutoplayCommand, TheSameSeedPlaysTheSameGame) {
    const Outcome first = Autoplay("--level 2 --seed 3");
    const Outcome second = Autoplay("--level 2 --seed 3");
    ASSERT_EQ(first.exitCode, 0) << first.err;
    ASSERT_EQ(second.exitCode, 0) << second.err;
    const std::vector<std::string> lines = Lines(first.out);
    ASSERT_EQ(lines.size(), 2u) << first.out;
    EXPECT_EQ(lines[0].rfind("level 2 seed 3: ", 0), 0u) << lines[0];
    EXPECT_NE(lines[0].find(" frames"), std::string::npos) << lines[0];
    EXPECT_EQ(lines[1].rfind("level 2: won ", 0), 0u) << lines[1];
    EXPECT_EQ(first.out, second.out);
}

}  // namespace
