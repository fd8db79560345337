#pragma once

#include <string>
#include <vector>

#include "app/AutoplayBot.h"
#include "app/Options.h"

namespace app {

// One autoplayed run of a level.
struct AutoplayRun {
    int level = 0;  // counted as players count, 1 is the first
    unsigned seed = 1;
    bool idle = false;
    int exitCode = 0;  // the game's: 0 ran, 1 a broken configuration
    AutoplayOutcome outcome;
    std::string save;  // the store's "SaveData" after the run
};

// The catalogue's level count and the time limit of each level; false (with the reason) when the
// configuration cannot be read.
struct AutoplayCatalogue {
    std::vector<float> timeLimits;
};
bool ReadAutoplayCatalogue(AutoplayCatalogue& out, std::string& error);

// Destructible parts of level `level` (1 is the first) as the game builds it with `seed` (the
// templates are random draws); -1 when the configuration or the level does not build.
int CountLevelParts(int level, unsigned seed);

// Plays level `level` (1 is the first) once on a fresh in-memory store, through the lobby, with
// the bot of AutoplayBot. `timeLimit` is the level's; the safety stop comes 30 s after it.
AutoplayRun PlayAutoplay(int level, unsigned seed, bool idle, float timeLimit, const std::string& logFile = {});

// "level 5 seed 1: won, 31.2 s left of 110 s (28 %), parts 214, units 5, 9870 frames"
std::string AutoplayLine(const AutoplayRun& run);
// {"level":5,"seed":1,"won":true,"timeLeft":31.2,...}
std::string AutoplayJson(const AutoplayRun& run);
// "level 5: won 4/5, median time left 29.0 s (26 %), median parts 205", or its JSON form.
std::string AutoplaySummary(const std::vector<AutoplayRun>& runs, bool json);

// Resident memory of this process in KB (from /proc/self/statm); 0 where it cannot be read.
long ResidentKilobytes();

// `skystrike autoplay --soak SECONDS`: levels one after another in one process, each a fresh start
// of the game through its loading scene on one store (the progress carries over, so the campaign
// advances), every fifth run without touching the screen so that levels are lost too. A CSV line
// "game_seconds,rss_kb,run,level" goes out every `--rss-every` seconds of game time. 0 when every
// run played, 1 when one did not.
int RunAutoplaySoak(const Options& options, const AutoplayCatalogue& catalogue);

// `skystrike autoplay --level N ...`: 0 ran (won or lost), 1 a broken configuration, 2 no such level.
int RunAutoplayCommand(const Options& options);

}  // namespace app
