/*
 * Tests the autoplay options in process, with tables of argument strings, and the autoplay command
 * as a whole, by running the built executable through the shell. The helper Autoplay sends both
 * output streams to temporary files, reads them back and returns them with the exit code, and the
 * command tests compare that text and code. Temporary names carry the process id, so test
 * processes running side by side keep their files apart.
 */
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
    // Stays -1 unless the shell exited normally, so a run that broke off cannot match an expected
    // code.
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Gives an empty string when the file cannot be opened.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The real executable, as the level designer runs it, against `assets` (the source tree's by default).
Outcome Autoplay(const std::string& args, const std::string& assets = SKYSTRIKE_SOURCE_ASSETS) {
    // Calls within one process share these names, which works because they run one after another
    // and each removes its files at the end.
    const fs::path base = fs::temp_directory_path() / ("skystrike_autoplay_" + std::to_string(::getpid()));
    const fs::path out = base.string() + ".out";
    const fs::path err = base.string() + ".err";
    // Single quotes keep paths with spaces in one piece. The args text stays unquoted so that the
    // shell splits it into options, which means callers quote any path inside it themselves. The
    // assignment in front sets the variable for this command alone.
    const std::string command = "SKYSTRIKE_ASSETS='" + assets + "' '" + SKYSTRIKE_BINARY_DIR +
                                "/src/skystrike' autoplay " + args + " >'" + out.string() + "' 2>'" + err.string() + "'";
    Outcome o;
    const int status = std::system(command.c_str());
    // The result of system is a wait status, not the exit code, and the code can be extracted only
    // after a normal exit.
    if (WIFEXITED(status)) o.exitCode = WEXITSTATUS(status);
    o.out = ReadAll(out);
    o.err = ReadAll(err);
    fs::remove(out);
    fs::remove(err);
    return o;
}

// A newline at the end adds no empty line: "a\nb\n" gives two entries, and the line counts in the
// tests rely on that.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Splits at whitespace and knows no quotes, so an argument in the tables cannot contain a space.
std::vector<std::string> Split(const std::string& s) {
    std::vector<std::string> out;
    std::istringstream in(s);
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// One row of the option table. When error is not empty, the values after it are not compared.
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
    // Checked ahead of the error branch, so a row with a faulty option must still be recognised as
    // autoplay.
    EXPECT_TRUE(r.options.autoplay);
    if (*c.error) {
        EXPECT_NE(r.error.find(c.error), std::string::npos) << "'" << r.error << "' for: " << c.args;
        return;
    }
    ASSERT_EQ(r.error, "") << c.args;
    EXPECT_EQ(r.options.autoplayLevel, c.level);
    EXPECT_EQ(r.options.autoplaySeeds, c.seeds);
    // A seed that was not given and an explicit 0 both compare as 0.
    EXPECT_EQ(r.options.seed.value_or(0u), c.seed);
    EXPECT_EQ(r.options.autoplayIdle, c.idle);
    EXPECT_EQ(r.options.autoplayJson, c.json);
}

// In SeedsPastTheLargest the first seed is the largest 32-bit unsigned value, so a second one,
// counted up from it, would be 4294967296 and not fit. The lambda makes each row's name part of
// its test name, so names must be unique and without spaces or punctuation.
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

// One row of the soak table. As in ParseCase, a row with an error has only that text compared.
struct SoakParseCase {
    const char* name;
    const char* args;
    const char* error;  // a piece of the error, "" for none
    int level;
    double soak;
    double every;
    const char* store;
    const char* csv;
};

class AutoplaySoakParse : public ::testing::TestWithParam<SoakParseCase> {};

TEST_P(AutoplaySoakParse, ReadsTheSoakOptionsOrNamesWhatIsWrong) {
    const SoakParseCase& c = GetParam();
    const app::ParseResult r = app::ParseOptions(Split(c.args));
    if (*c.error) {
        EXPECT_NE(r.error.find(c.error), std::string::npos) << r.error;
        return;
    }
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.options.autoplayLevel, c.level);
    EXPECT_DOUBLE_EQ(r.options.autoplaySoak, c.soak);
    EXPECT_DOUBLE_EQ(r.options.autoplayRssEvery, c.every);
    EXPECT_EQ(r.options.storePath, c.store);
    EXPECT_EQ(r.options.autoplayRssCsv, c.csv);
}

// SoakAlone pins the defaults: level 1, a sample every 10 seconds and empty paths.
// StoreWithoutSoak has a valid level, so its error can come only from using --store without
// --soak.
INSTANTIATE_TEST_SUITE_P(
    Table, AutoplaySoakParse,
    ::testing::Values(
        SoakParseCase{"SoakAlone", "autoplay --soak 3600", "", 1, 3600.0, 10.0, "", ""},
        SoakParseCase{"SoakEveryOption", "autoplay --soak 60.5 --level 4 --rss-every 2 --store s.db --rss-csv r.csv", "", 4,
                      60.5, 2.0, "s.db", "r.csv"},
        SoakParseCase{"SoakZero", "autoplay --soak 0", "--soak needs seconds", 0, 0.0, 0.0, "", ""},
        SoakParseCase{"SoakNotANumber", "autoplay --soak long", "--soak needs seconds", 0, 0.0, 0.0, "", ""},
        SoakParseCase{"EveryNegative", "autoplay --soak 10 --rss-every -1", "--rss-every needs seconds", 0, 0.0, 0.0, "", ""},
        SoakParseCase{"CsvWithoutFile", "autoplay --soak 10 --rss-csv", "--rss-csv needs a file", 0, 0.0, 0.0, "", ""},
        SoakParseCase{"StoreWithoutSoak", "autoplay --level 1 --store s.db", "go with --soak", 0, 0.0, 0.0, "", ""}),
    [](const ::testing::TestParamInfo<SoakParseCase>& c) { return std::string(c.param.name); });

TEST(AutoplayCommand, HelpDocumentsTheOptionsAndExitCodes) {
    const Outcome o = Autoplay("--help");
    EXPECT_EQ(o.exitCode, 0);
    // Only fragments are looked up, so the text around them may change freely.
    for (const char* piece : {"Usage: skystrike autoplay --level N", "--seeds K", "--idle", "--json", "--soak SECONDS", "--rss-csv FILE", "Exit codes:",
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
    // The message belongs on the error stream; standard output must stay empty.
    EXPECT_EQ(beyond.out, "");
}

TEST(AutoplayCommand, ABrokenCatalogueExitsOne) {
    const fs::path assets = fs::temp_directory_path() / ("skystrike_autoplay_assets_" + std::to_string(::getpid()));
    // A directory left over from an earlier process with the same id would make the copy fail,
    // since copying with just the recursive option reports existing files as an error.
    fs::remove_all(assets);
    fs::copy(SKYSTRIKE_SOURCE_ASSETS, assets, fs::copy_options::recursive);
    // Opening the file for writing empties it, which leaves JSON with an unclosed array and
    // object. The temporary stream closes at the end of the statement, so the text is on disk
    // before the executable starts.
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
    // Two runs and one summary. The check is an ASSERT because the code below indexes all three
    // lines.
    ASSERT_EQ(lines.size(), 3u) << o.out;
    for (size_t i = 0; i < 2; ++i) {
        const std::string& line = lines[i];
        // Every member, in order, and nothing else.
        const std::string head = "{\"level\":1,\"seed\":" + std::to_string(i + 1) + ",\"won\":";
        EXPECT_EQ(line.rfind(head, 0), 0u) << line;
        size_t at = 0;
        for (const char* key : {"\"won\":", "\"timeLeft\":", "\"timeLimit\":90,", "\"parts\":", "\"units\":",
                                "\"frames\":", "\"idle\":false}"}) {
            // Starting at the previous match enforces the order: a key that stands earlier in the
            // line is not found.
            const size_t found = line.find(key, at);
            ASSERT_NE(found, std::string::npos) << key << " after " << at << " in " << line;
            at = found;
        }
        EXPECT_EQ(line.back(), '}');
        // Each member contributes one colon: level, seed and the seven keys above make 9, so an
        // additional member fails here.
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
    // One line for the single run and one for the summary.
    ASSERT_EQ(lines.size(), 2u) << first.out;
    EXPECT_EQ(lines[0].rfind("level 2 seed 3: ", 0), 0u) << lines[0];
    EXPECT_NE(lines[0].find(" frames"), std::string::npos) << lines[0];
    EXPECT_EQ(lines[1].rfind("level 2: won ", 0), 0u) << lines[1];
    // Compares the complete text, frame count and summary included, rather than just the result.
    EXPECT_EQ(first.out, second.out);
}

// A short soak on a store file: several levels in one process, each through the loading scene,
// the fifth left idle and lost; the memory samples come every 30 s of game time and the store
// ends further on in the campaign than it started.
TEST(AutoplayCommand, ASoakPlaysLevelAfterLevelOnOneStoreAndSamplesMemory) {
    const fs::path base = fs::temp_directory_path() / ("skystrike_soak_" + std::to_string(::getpid()));
    const fs::path store = base.string() + ".db";
    const fs::path csv = base.string() + ".csv";
    // SQLite can keep a write-ahead log and a shared memory file beside the database. All three
    // go, so that the campaign starts without old progress.
    for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(store.string() + suffix);
    const Outcome o = Autoplay("--soak 130 --rss-every 30 --store '" + store.string() + "' --rss-csv '" + csv.string() + "'");
    ASSERT_EQ(o.exitCode, 0) << o.err;
    const std::vector<std::string> lines = Lines(o.out);
    // Four wins, one loss and the summary line make six.
    ASSERT_GE(lines.size(), 6u) << o.out;
    int won = 0;
    int lost = 0;
    // Stops before the last line, which is the summary.
    for (size_t i = 0; i + 1 < lines.size(); ++i) {
        EXPECT_EQ(lines[i].rfind("level ", 0), 0u) << lines[i];
        won += lines[i].find(": won,") != std::string::npos ? 1 : 0;
        lost += lines[i].find(": lost,") != std::string::npos ? 1 : 0;
    }
    EXPECT_GE(won, 4) << o.out;
    EXPECT_GE(lost, 1) << o.out;
    // The summary must agree with the lines counted above: 4 won and 1 lost require "soak: 5 runs,
    // won 4".
    EXPECT_EQ(lines.back().rfind("soak: " + std::to_string(won + lost) + " runs, won " + std::to_string(won), 0), 0u)
        << lines.back();
    // The first runs climb the campaign: each won level's successor is the next run's.
    EXPECT_EQ(lines[0].rfind("level 1 seed 1: won", 0), 0u) << lines[0];
    EXPECT_EQ(lines[1].rfind("level 2 seed 2: ", 0), 0u) << lines[1];

    const std::vector<std::string> samples = Lines(ReadAll(csv));
    // The header and the samples at 0, 30, 60, 90 and 120 seconds, the multiples of 30 within 130,
    // already make six lines.
    ASSERT_GE(samples.size(), 6u);
    EXPECT_EQ(samples[0], "game_seconds,rss_kb,run,level");
    double last = -1.0;
    int lastRun = 0;
    for (size_t i = 1; i < samples.size(); ++i) {
        double seconds = 0.0;
        long kb = 0;
        int run = 0;
        int level = 0;
        // The return value counts the converted fields, so 4 means that each column was read.
        ASSERT_EQ(std::sscanf(samples[i].c_str(), "%lf,%ld,%d,%d", &seconds, &kb, &run, &level), 4) << samples[i];
        // Sample i is due at 30 * (i - 1) seconds, so i = 3 expects 60. The final sample is
        // exempt: it only has to come after the one before it and reach 130.
        if (i + 1 < samples.size()) {
            EXPECT_NEAR(seconds, 30.0 * static_cast<double>(i - 1), 0.05) << samples[i];
        }
        EXPECT_GT(seconds, last);
        EXPECT_GT(kb, 1000);
        // Several samples may fall into one run, so the number can repeat but not go back.
        EXPECT_GE(run, lastRun);
        EXPECT_GE(level, 1);
        last = seconds;
        lastRun = run;
    }
    EXPECT_GE(last, 130.0);
    // The progress went into the store: the next soak on it goes on from there.
    fs::remove(csv);
    const Outcome again = Autoplay("--soak 1 --rss-every 30 --store '" + store.string() + "' --rss-csv '" + csv.string() + "'");
    // Cleaned up before the assertions, because a failed ASSERT leaves the test at once and the
    // files would remain.
    for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(store.string() + suffix);
    fs::remove(csv);
    ASSERT_EQ(again.exitCode, 0) << again.err;
    const std::vector<std::string> next = Lines(again.out);
    ASSERT_FALSE(next.empty());
    // The space after the 1 matters: without it, level 10 would also count as level 1.
    EXPECT_EQ(next[0].rfind("level 1 ", 0), std::string::npos) << next[0];
}

}  // namespace
