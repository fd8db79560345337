/*
 * Runs the built game's validate verb through the shell and judges its exit code and standard
 * output: 0 without problems, 1 with a line for the problem found, 2 for an unreadable file or bad
 * usage. The bad input is a shipped level with one word changed in a temporary copy. The last test
 * skips the executable and checks the option parser directly.
 */
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "app/Options.h"

namespace {

namespace fs = std::filesystem;

struct Outcome {
    // Stays -1 if the process did not exit normally, for example when a signal ended it, so it
    // matches no expected code.
    int exitCode = -1;
    std::string out;
};

// The real executable, as CI and designers run it, against the source tree's assets.
Outcome Validate(const std::string& args) {
    // The process id keeps parallel test processes apart. Calls within one process share the name,
    // so they must run one after another.
    const fs::path out =
        fs::temp_directory_path() / ("skystrike_validate_" + std::to_string(::getpid()) + ".txt");
    // The arguments are pasted in unquoted so that one string can carry several; callers put
    // quotes around paths themselves.
    const std::string command = std::string("SKYSTRIKE_ASSETS='") + SKYSTRIKE_SOURCE_ASSETS + "' '" +
                                SKYSTRIKE_BINARY_DIR + "/src/skystrike' validate " + args + " >'" +
                                out.string() + "' 2>/dev/null";
    Outcome o;
    const int status = std::system(command.c_str());
    if (WIFEXITED(status)) o.exitCode = WEXITSTATUS(status);
    std::ifstream in(out);
    std::stringstream text;
    text << in.rdbuf();
    o.out = text.str();
    fs::remove(out);
    return o;
}

fs::path BadCopyOfLevel1() {
    const fs::path dir =
        fs::temp_directory_path() / ("skystrike_validate_" + std::to_string(::getpid())) / "levels";
    fs::create_directories(dir);
    std::ifstream in(fs::path(SKYSTRIKE_SOURCE_ASSETS) / "levels/Level_01.json");
    std::stringstream text;
    text << in.rdbuf();
    std::string level = text.str();
    const std::string tower = "\"subType\": \"Tower\"";
    // Only the first Tower is changed, and the expected message places it at /objects/5, so
    // reordering the objects of Level_01 breaks the test. If the text is not found, replace throws
    // std::out_of_range.
    level.replace(level.find(tower), tower.size(), "\"subType\": \"Hangar\"");
    // The temporary stream closes at the end of this statement, so the file is complete before its
    // path is returned.
    std::ofstream(dir / "Level_01.json") << level;
    return dir / "Level_01.json";
}

TEST(ValidateCommand, ShippedLevelsExitZeroWithNoLines) {
    const Outcome o = Validate("");
    EXPECT_EQ(o.exitCode, 0);
    EXPECT_EQ(o.out, "");
}

// The untouched Level_02 goes along to show that a good file adds no line beside the bad one's.
TEST(ValidateCommand, AProblemExitsOneWithItsLine) {
    const fs::path bad = BadCopyOfLevel1();
    const Outcome o =
        Validate("'" + bad.string() + "' '" + SKYSTRIKE_SOURCE_ASSETS + "/levels/Level_02.json'");
    EXPECT_EQ(o.exitCode, 1);
    EXPECT_EQ(o.out,
              bad.string() + ": /objects/5/subType: unknown building sub-type \"Hangar\" in world Meadow\n");
    // Two levels up from the file, past levels, is the directory named for this process.
    fs::remove_all(bad.parent_path().parent_path());
}

TEST(ValidateCommand, UnreadableFileOrBadUsageExitsTwo) {
    EXPECT_EQ(Validate("/nonexistent/levels/Level_01.json").exitCode, 2);
    EXPECT_EQ(Validate("--strict").exitCode, 2);
}

TEST(ValidateCommand, HelpExitsZeroAndNamesTheExitCodes) {
    const Outcome o = Validate("--help");
    EXPECT_EQ(o.exitCode, 0);
    EXPECT_EQ(o.out, app::ValidateUsageText());
    EXPECT_NE(o.out.find("1  at least one problem"), std::string::npos);
}

TEST(ValidateCommand, OptionsTakeFilesAfterTheVerb) {
    const app::ParseResult parsed = app::ParseOptions({"validate", "a.json", "b.json"});
    EXPECT_EQ(parsed.error, "");
    EXPECT_TRUE(parsed.options.validate);
    EXPECT_EQ(parsed.options.validateFiles, (std::vector<std::string>{"a.json", "b.json"}));
    // An argument with leading dashes is not taken for a file name.
    EXPECT_EQ(app::ParseOptions({"validate", "--headless"}).error, "validate: unknown option '--headless'");
}

}  // namespace
