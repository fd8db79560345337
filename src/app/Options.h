#pragma once

#include <optional>
#include <string>
#include <vector>

namespace app {

// Command line of the skystrike executable.
struct Options {
    bool headless = false;
    std::optional<int> frames;       // stop after this many frames
    std::optional<double> seconds;   // or after this much game-loop time
    double fixedDt = 1.0 / 60.0;     // frame step of headless runs
    std::string storePath;           // empty: the default file; ":memory:" for none
    std::optional<unsigned> seed;
    std::optional<std::string> utcNow;  // ISO-8601 start of the wall clock
    std::string replayPath;
    std::string recordPath;
    std::string screenshotPath;
    int screenshotFrame = 1;
    std::string logFile;
    bool showcase = false;
    int width = 540;
    int height = 960;
    bool help = false;
    bool version = false;
    // `skystrike store <verb> [args] --store FILE`
    std::vector<std::string> storeCommand;
};

struct ParseResult {
    Options options;
    std::string error;  // empty on success
};

ParseResult ParseOptions(const std::vector<std::string>& args);
std::string UsageText();

}  // namespace app
