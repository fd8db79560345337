/*
 * Plays the real game headless with a bot and reports how the levels went as text, JSON or a CSV
 * of memory use. RunAutoplayCommand loads the catalogue first, then branches into a soak, a part
 * count or a series of runs on consecutive seeds. Both kinds of play go through RunGame with two
 * hooks: onStart plants the save and configures the AutoplayBot, and onFinish copies the outcome
 * out while the engine is still at hand. Game time is counted in frames of fixed length, not
 * measured on a clock.
 */
#include "app/Autoplay.h"

#include <algorithm>
#include <cmath>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <unistd.h>

#include "app/LevelStage.h"
#include "app/Run.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/storage/KeyValueStore.h"
#include "game/Configs/LevelsConfig.h"
#include "game/Core/Config.h"
#include "game/Core/ConfigsLoader.h"
#include "game/Core/LoadedConfigs.h"
#include "game/Scenes/RegisterScenes.h"
#include "game/Views/World/ObjectPart.h"

namespace app {

namespace {

// Must match the frame length the bot uses to time its own stops, or the frame caps computed here
// could come before them.
constexpr double kRunFrameSeconds = 1.0 / 60.0;
// One life comes back every 15 minutes; a second more so the count has surely moved.
constexpr double kLifeRefillSeconds = 15.0 * 60.0 + 1.0;

// A player on level index `index` with as many levels passed, past all three tutorials, with the
// boosters' start amounts (a save without "boosterCounts" is given them), going through the lobby.
std::string SaveOnLevel(int index) {
    // Levels count from 0 in the save, so SaveOnLevel(4) puts the player on what is shown as level
    // 5. The text has no spaces because SavedLevelIndex looks for exact substrings.
    const std::string n = std::to_string(index);
    return "{\"progress\":{\"level\":" + n + ",\"game_num\":" + n +
           ",\"skipLobby\":false,\"completedTutorials\":[\"Main\",\"LevelUpBooster\",\"SpeedBooster\"]}}";
}

// A percentage; a whole of zero gives 0 instead of a division by zero.
double Share(double part, double whole) { return whole > 0.0 ? 100.0 * part / whole : 0.0; }

// Takes a copy because it sorts. An even count averages the two middle values, which truncates for
// integers: parts of 3 and 4 give 3. An empty list gives zero.
template <class T>
T Median(std::vector<T> values) {
    if (values.empty()) return T{};
    std::sort(values.begin(), values.end());
    const size_t mid = values.size() / 2;
    return values.size() % 2 ? values[mid] : static_cast<T>((values[mid - 1] + values[mid]) / 2);
}

// The level index the save puts the player on ("progress" holds "level"); -1 without one.
int SavedLevelIndex(const std::string& save) {
    // A plain text search, not a JSON parse: it depends on the save being written without spaces
    // around these keys.
    const size_t progress = save.find("\"progress\":{");
    if (progress == std::string::npos) return -1;
    const size_t at = save.find("\"level\":", progress);
    if (at == std::string::npos) return -1;
    int level = 0;
    bool digits = false;
    // The 8 skips the characters of "level": with its quotes and colon. The bound on the value
    // stops the loop before an int could overflow: at most 99,999,999 takes one more digit. A
    // minus sign is not a digit, so a negative level yields -1 as well.
    for (size_t i = at + 8; i < save.size() && save[i] >= '0' && save[i] <= '9' && level < 100000000; ++i) {
        level = level * 10 + (save[i] - '0');
        digits = true;
    }
    return digits ? level : -1;
}

// Adds up the game time of a soak across its runs and writes a memory sample when one is due.
class SoakMeter final : public engine::EngineSystem {
public:
    // Lives outside the meter because each run has its own engine and so its own meter; the totals
    // and the sampling schedule must carry on from run to run.
    struct State {
        double gameSeconds = 0.0;
        double nextSample = 0.0;
        double every = 10.0;
        int run = 0;
        int level = 0;
        std::FILE* csv = nullptr;
    };
    int order() const override { return 1000; }
    // The state stays owned by the caller; null detaches it, and the meter then ignores frames.
    void Attach(State* state) { state_ = state; }
    void OnEndOfFrame() override {
        if (!state_) return;
        state_->gameSeconds += kRunFrameSeconds;
        // Sums of 1/60 can end a hair under a round number, so without the tolerance a sample due
        // at 10 s could slip by a frame. As nextSample starts at 0, the first frame already writes
        // one.
        if (state_->gameSeconds + 1e-9 < state_->nextSample) return;
        Sample(*state_);
        // Steps from the planned time, not the current one, so the samples do not drift off their
        // grid.
        state_->nextSample += state_->every;
    }
    static void Sample(const State& s) {
        std::fprintf(s.csv, "%.1f,%ld,%d,%d\n", s.gameSeconds, ResidentKilobytes(), s.run, s.level);
        // Flushed row by row so that the samples so far survive if the process dies in a later
        // run.
        std::fflush(s.csv);
    }

private:
    State* state_ = nullptr;
};

}  // namespace

long ResidentKilobytes() {
    std::FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f) return 0;
    long size = 0;
    long resident = 0;
    const int read = std::fscanf(f, "%ld %ld", &size, &resident);
    std::fclose(f);
    if (read != 2) return 0;
    // The second number in statm is resident pages; with 4,096-byte pages, 25,600 of them make
    // 102,400 KB.
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// Boots a throwaway engine on an in-memory store, so no saved progress is touched. Limits are
// stored by index: timeLimits[0] belongs to level 1. On failure `out` is left as it was.
bool ReadAutoplayCatalogue(AutoplayCatalogue& out, std::string& error) {
    engine::Engine engine;
    engine::Log::SetStdoutEnabled(false);
    engine.SetStore(engine::KeyValueStore::InMemory());
    game::RegisterScenes();
    auto configs = game::ConfigsLoader::LoadAll();
    if (!configs || !configs->levelsConfig) {
        error = game::ConfigsLoader::LastError();
        return false;
    }
    const game::LevelsConfig& levels = *configs->levelsConfig;
    out.timeLimits.clear();
    for (int i = 0; i < levels.GetTotalLevelCount(); ++i) out.timeLimits.push_back(levels.GetLevelByIndex(i).TimeComplete());
    return true;
}

int CountLevelParts(int level, unsigned seed) {
    engine::Engine engine;
    engine::Log::SetStdoutEnabled(false);
    // Seeded before the configuration loads and the level builds, so the same seed leads to the
    // same random draws.
    engine::Random::InitState(seed);
    engine.SetStore(engine::KeyValueStore::InMemory());
    game::RegisterScenes();
    auto configs = game::ConfigsLoader::LoadAll();
    if (!configs || !configs->levelsConfig) return -1;
    const game::LevelsConfig& levels = *configs->levelsConfig;
    const int index = level - 1;
    if (index < 0 || index >= levels.GetTotalLevelCount()) return -1;
    // The level builder alone, on the game's ground, as the level preview builds it.
    bool built = false;
    constexpr const char* kScene = "AutoplayPartsCount";
    // `built` is set when the scene loads, not when it is registered, so it means nothing until
    // the loop below is done.
    engine::SceneManager::RegisterScene(kScene, [&](engine::Scene) {
        built = BuildLevelStage(configs, index).built;
    });
    engine::SceneManager::LoadScene(kScene);
    // Loading may need some frames. After ten the wait ends, and if the scene's callback has not
    // run by then `built` is still false and the result is -1.
    for (int frame = 0; frame < 10 && !engine::SceneManager::GetSceneByName(kScene).isLoaded(); ++frame) {
        engine.Tick(static_cast<float>(kRunFrameSeconds));
    }
    if (!built) return -1;
    return static_cast<int>(engine::FindObjectsOfType<game::ObjectPart>(true).size());
}

AutoplayRun PlayAutoplay(int level, unsigned seed, bool idle, float timeLimit, const std::string& logFile) {
    AutoplayRun run;
    run.level = level;
    run.seed = seed;
    run.idle = idle;
    Options options;
    options.headless = true;
    options.storePath = ":memory:";
    options.seed = seed;
    options.logFile = logFile;
    AutoplayBot::Settings settings;
    settings.idle = idle;
    settings.timeLimit = timeLimit;
    // The bot stops the run; this only guards against a bot that never does.
    const double cap = static_cast<double>(settings.startupSeconds + timeLimit + settings.safetySeconds) + 10.0;
    // The cap adds 10 s to the sum of the bot's lobby wait, the level's limit and its safety
    // margin, so the bot's own stops come first. A cap of 150 s is about 9,000 frames.
    options.frames = static_cast<int>(std::ceil(cap / kRunFrameSeconds));
    RunHooks hooks;
    hooks.onStart = [&](engine::Engine& engine) {
        engine::Log::SetStdoutEnabled(false);
        engine.store().SetString("SaveData", SaveOnLevel(level - 1));
        engine.system<AutoplayBot>().Configure(settings);
    };
    hooks.onFinish = [&](engine::Engine& engine) {
        run.outcome = engine.system<AutoplayBot>().outcome();
        // Read inside the hook because the in-memory store is reached through this engine and does
        // not outlast the run.
        run.save = engine.store().GetString("SaveData");
    };
    run.exitCode = RunGame(options, hooks);
    // The bot fills in the limit when it finishes; the reports need it here too for their
    // percentage.
    if (!run.outcome.finished) {
        // The frame cap came first: a lost run all the same.
        run.outcome.timeLimit = timeLimit;
    }
    // The bot counts frames from its start, lobby included, so this is longer than the time spent
    // in the level: 9,870 frames are 164.5 s.
    run.outcome.gameSeconds = static_cast<double>(run.outcome.frames) * kRunFrameSeconds;
    return run;
}

// A lost run shows 0 s left. A win with 31.2 s of 110 s left shows 28 %.
std::string AutoplayLine(const AutoplayRun& run) {
    const AutoplayOutcome& o = run.outcome;
    const double left = o.won ? static_cast<double>(o.timeLeft) : 0.0;
    const double limit = static_cast<double>(o.timeLimit);
    return fmt::format("level {} seed {}: {}, {:.1f} s left of {:g} s ({:.0f} %), parts {}, units {}, {} frames{}",
                       run.level, run.seed, o.won ? "won" : "lost", left, limit, Share(left, limit), o.parts, o.units,
                       o.frames, run.idle ? " (idle)" : "");
}

std::string AutoplayJson(const AutoplayRun& run) {
    const AutoplayOutcome& o = run.outcome;
    // Doubled braces are how fmt writes a literal brace.
    return fmt::format(
        "{{\"level\":{},\"seed\":{},\"won\":{},\"timeLeft\":{:.2f},\"timeLimit\":{:g},\"parts\":{},\"units\":{},"
        "\"frames\":{},\"idle\":{}}}",
        run.level, run.seed, o.won ? "true" : "false", o.won ? static_cast<double>(o.timeLeft) : 0.0,
        static_cast<double>(o.timeLimit), o.parts, o.units, o.frames, run.idle ? "true" : "false");
}

// Lost runs enter the medians as 0 s, so once more than half are lost the median time left is 0.
// The level is taken from the first run, which assumes that all runs played the same one; no runs
// give level 0.
std::string AutoplaySummary(const std::vector<AutoplayRun>& runs, bool json) {
    int won = 0;
    std::vector<double> left;
    std::vector<double> shares;
    std::vector<int> parts;
    for (const AutoplayRun& run : runs) {
        const double l = run.outcome.won ? static_cast<double>(run.outcome.timeLeft) : 0.0;
        won += run.outcome.won ? 1 : 0;
        left.push_back(l);
        shares.push_back(Share(l, static_cast<double>(run.outcome.timeLimit)));
        parts.push_back(run.outcome.parts);
    }
    const int level = runs.empty() ? 0 : runs.front().level;
    if (json) {
        return fmt::format(
            "{{\"summary\":{{\"level\":{},\"runs\":{},\"won\":{},\"medianTimeLeft\":{:.2f},\"medianTimeLeftPercent\":{:.1f},"
            "\"medianParts\":{}}}}}",
            level, runs.size(), won, Median(left), Median(shares), Median(parts));
    }
    return fmt::format("level {}: won {}/{}, median time left {:.1f} s ({:.0f} %), median parts {}", level, won,
                       runs.size(), Median(left), Median(shares), Median(parts));
}

// Game time is checked between runs, so the last level is played out even past the requested
// length. The meter's state, the waiting time and the store outlive the single launches, and the
// first run that does not play ends the soak.
int RunAutoplaySoak(const Options& options, const AutoplayCatalogue& catalogue) {
    const int count = static_cast<int>(catalogue.timeLimits.size());
    std::FILE* csv = stdout;
    if (!options.autoplayRssCsv.empty()) {
        csv = std::fopen(options.autoplayRssCsv.c_str(), "w");
        if (!csv) {
            std::fprintf(stderr, "skystrike autoplay: cannot write %s\n", options.autoplayRssCsv.c_str());
            return 1;
        }
    }
    // Without a store of its own the soak keeps one beside the temporary files for its length.
    const bool ownStore = options.storePath.empty() || options.storePath == ":memory:";
    // A file is needed because an in-memory store would lose the progress between launches. The
    // process id keeps soaks running side by side apart, and a leftover file of the same name is
    // removed so that the campaign starts afresh.
    const std::string store = ownStore ? fmt::format("/tmp/skystrike_soak_{}.db", ::getpid()) : options.storePath;
    if (ownStore) std::remove(store.c_str());
    SoakMeter::State state;
    state.every = options.autoplayRssEvery;
    state.csv = csv;
    std::fprintf(csv, "game_seconds,rss_kb,run,level\n");
    // The wall clock moves with game time from one fixed instant, so lives refill as they would
    // for a player and the runs do not depend on the day.
    const engine::UtcTime start = *engine::ParseIso8601("2026-12-01T12:00:00Z");
    int won = 0;
    int lost = 0;
    int failed = 0;
    // With no lives left the player comes back when the next one has refilled: wall time passes
    // that the game does not play.
    double waited = 0.0;
    const unsigned seed = options.seed.value_or(1u);
    for (int run = 1; state.gameSeconds < options.autoplaySoak; ++run) {
        state.run = run;
        Options launch;
        launch.headless = true;
        launch.storePath = store;
        // Run 1 gets the base seed, run 2 the next one, so a soak can be repeated from its first
        // seed.
        launch.seed = seed + static_cast<unsigned>(run - 1);
        launch.logFile = options.logFile;
        // After 600 s played and one refill wait of 901 s, the next launch starts at 12:25:01.
        launch.utcNow = engine::FormatIso8601(
            start + std::chrono::milliseconds(static_cast<long long>((state.gameSeconds + waited) * 1000.0)));
        AutoplayBot::Settings settings;
        settings.idle = run % 5 == 0;
        // Filled in by the hooks through references, so these hold real values only once RunGame
        // has returned.
        int index = 0;
        AutoplayRun result;
        RunHooks hooks;
        hooks.onStart = [&](engine::Engine& engine) {
            engine::Log::SetStdoutEnabled(false);
            // Later launches find the save and continue from it. A store passed in with a save
            // keeps its own level, and the requested one is ignored.
            if (!engine.store().HasKey("SaveData")) engine.store().SetString("SaveData", SaveOnLevel(options.autoplayLevel - 1));
            // A save without a readable level (-1) counts as the first level, and one past the end
            // of the catalogue uses the last level's limit.
            index = std::clamp(SavedLevelIndex(engine.store().GetString("SaveData")), 0, count - 1);
            state.level = index + 1;
            settings.timeLimit = catalogue.timeLimits[static_cast<size_t>(index)];
            engine.system<AutoplayBot>().Configure(settings);
            engine.system<SoakMeter>().Attach(&state);
        };
        hooks.onFinish = [&](engine::Engine& engine) {
            result.outcome = engine.system<AutoplayBot>().outcome();
            engine.system<SoakMeter>().Attach(nullptr);
            // The default of 1 means that a store without the key causes no wait.
            if (engine.store().GetInt("stamina.current", 1) <= 0) waited += kLifeRefillSeconds;
        };
        // The level is not known until onStart has read the save, so 600 s stands in for its time
        // limit in the cap.
        const double cap = static_cast<double>(settings.startupSeconds + 600.0f + settings.safetySeconds);
        launch.frames = static_cast<int>(std::ceil(cap / kRunFrameSeconds));
        result.seed = *launch.seed;
        result.idle = settings.idle;
        result.exitCode = RunGame(launch, hooks);
        result.level = index + 1;
        // A lost level is a normal result here, but a run cut off by the frame cap counts as
        // failed, unlike in PlayAutoplay.
        if (result.exitCode != 0 || result.outcome.lobbyMissed || !result.outcome.finished) {
            std::fprintf(stderr, "skystrike autoplay: soak run %d (level %d): %s (see the log)\n", run, index + 1,
                         result.exitCode != 0          ? "the game did not run"
                         : result.outcome.lobbyMissed ? "the lobby's play button never came"
                                                      : "the run never ended");
            ++failed;
            // A game that does not start adds no game time, so going on could repeat the failure
            // without end.
            break;
        }
        (result.outcome.won ? won : lost) += 1;
        // With the CSV on stdout, these lines would land between its rows.
        if (csv != stdout) std::printf("%s\n", AutoplayLine(result).c_str());
        std::fflush(stdout);
    }
    // A closing row off the schedule, so the file ends with the final memory figure; it must come
    // before the file is closed.
    SoakMeter::Sample(state);
    if (csv != stdout) std::fclose(csv);
    if (ownStore) std::remove(store.c_str());
    std::printf("soak: %d runs, won %d, lost %d, %.0f s of game time\n", won + lost, won, lost, state.gameSeconds);
    return failed ? 1 : 0;
}

int RunAutoplayCommand(const Options& options) {
    AutoplayCatalogue catalogue;
    std::string error;
    if (!ReadAutoplayCatalogue(catalogue, error)) {
        std::fprintf(stderr, "skystrike autoplay: %s\n", error.c_str());
        return 1;
    }
    // Comes before the level check, since a soak takes its level from the save and clamps it to
    // the catalogue.
    if (options.autoplaySoak > 0.0) return RunAutoplaySoak(options, catalogue);
    const int count = static_cast<int>(catalogue.timeLimits.size());
    const int level = options.autoplayLevel;
    if (level < 1 || level > count) {
        std::fprintf(stderr, "skystrike autoplay: there is no level %d (the catalogue has levels 1 to %d)\n", level,
                     count);
        return 2;
    }
    if (options.autoplayParts) {
        std::printf("%d\n", CountLevelParts(level, options.seed.value_or(1u)));
        return 0;
    }
    std::vector<AutoplayRun> runs;
    // A base seed of 3 and four seeds play 3, 4, 5 and 6.
    for (unsigned k = 0; k < options.autoplaySeeds; ++k) {
        const unsigned seed = options.seed.value_or(1u) + k;
        AutoplayRun run = PlayAutoplay(level, seed, options.autoplayIdle,
                                       catalogue.timeLimits[static_cast<size_t>(level - 1)], options.logFile);
        // Ends the series without a summary, as medians over a partial set would mislead; lines
        // already printed stay. A run that hit the frame cap is kept as a loss.
        if (run.exitCode != 0 || run.outcome.lobbyMissed) {
            std::fprintf(stderr, "skystrike autoplay: level %d seed %u: %s (see the log)\n", level, seed,
                         run.exitCode != 0 ? "the game did not run" : "the lobby's play button never came");
            return 1;
        }
        const std::string line = options.autoplayJson ? AutoplayJson(run) : AutoplayLine(run);
        std::printf("%s\n", line.c_str());
        std::fflush(stdout);
        runs.push_back(run);
    }
    std::printf("%s\n", AutoplaySummary(runs, options.autoplayJson).c_str());
    return 0;
}

}  // namespace app
