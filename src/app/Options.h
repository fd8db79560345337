#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/platform/DevelopmentPublisherSdk.h"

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
    // `--open-panel NAME`: this panel scene is opened over the game once start-up has put up the
    // lobby or the level's HUD (for pictures and checks of a panel).
    std::string openPanel;
    // `--exit-when-interactive`: end the run on the frame the first screen takes input (the
    // lobby, or the level's HUD on a direct start), after its "Interactive:" log line.
    bool exitWhenInteractive = false;
    // `--sdk key=value,...`: the development SDK's answers.
    engine::DevelopmentSdkSettings sdk;
    // `--sdk show=PLACEMENT`: an advertisement on the first frame, to look at its card.
    std::string sdkShow;
    int width = 540;
    int height = 960;
    bool help = false;
    bool version = false;
    // `skystrike store <verb> [args] --store FILE`
    std::vector<std::string> storeCommand;
    // `skystrike preview --level N --out FILE`: N counts levels as players do, 1 is the first.
    bool preview = false;
    int previewLevel = 0;
    std::string previewOut;
    // `skystrike validate [FILE...]`; no file: every shipped level.
    bool validate = false;
    std::vector<std::string> validateFiles;
    // `skystrike autoplay --level N [--seeds K] [--seed S] [--idle] [--json]`: the bot plays level
    // N (1 is the first) once per seed S..S+K-1.
    bool autoplay = false;
    int autoplayLevel = 0;
    unsigned autoplaySeeds = 1;
    bool autoplayIdle = false;
    bool autoplayJson = false;
    // `--parts`: print the level's destructible parts (at --seed) and play nothing.
    bool autoplayParts = false;
    // `autoplay --soak SECONDS`: levels one after another for that much game time, on one store.
    double autoplaySoak = 0.0;
    double autoplayRssEvery = 10.0;  // seconds of game time between resident-memory samples
    std::string autoplayRssCsv;      // where the samples go; empty: stdout
};

struct ParseResult {
    Options options;
    std::string error;  // empty on success
};

ParseResult ParseOptions(const std::vector<std::string>& args);
// One `--sdk` value ("rewarded=fail,premium=1") over `options`; the error text, empty on success.
std::string ParseSdkOptions(const std::string& text, Options& options);
std::string UsageText();
std::string ValidateUsageText();
std::string AutoplayUsageText();

}  // namespace app
