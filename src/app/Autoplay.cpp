#include "app/Autoplay.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "app/LevelStage.h"
#include "app/Run.h"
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

constexpr double kRunFrameSeconds = 1.0 / 60.0;

// A player on level index `index` with as many levels passed, past all three tutorials, with the
// boosters' start amounts (a save without "boosterCounts" is given them), going through the lobby.
std::string SaveOnLevel(int index) {
    const std::string n = std::to_string(index);
    return "{\"progress\":{\"level\":" + n + ",\"game_num\":" + n +
           ",\"skipLobby\":false,\"completedTutorials\":[\"Main\",\"LevelUpBooster\",\"SpeedBooster\"]}}";
}

double Share(double part, double whole) { return whole > 0.0 ? 100.0 * part / whole : 0.0; }

template <class T>
T Median(std::vector<T> values) {
    if (values.empty()) return T{};
    std::sort(values.begin(), values.end());
    const size_t mid = values.size() / 2;
    return values.size() % 2 ? values[mid] : static_cast<T>((values[mid - 1] + values[mid]) / 2);
}

}  // namespace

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
    engine::SceneManager::RegisterScene(kScene, [&](engine::Scene) {
        built = BuildLevelStage(configs, index).built;
    });
    engine::SceneManager::LoadScene(kScene);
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
    options.frames = static_cast<int>(std::ceil(cap / kRunFrameSeconds));
    RunHooks hooks;
    hooks.onStart = [&](engine::Engine& engine) {
        engine::Log::SetStdoutEnabled(false);
        engine.store().SetString("SaveData", SaveOnLevel(level - 1));
        engine.system<AutoplayBot>().Configure(settings);
    };
    hooks.onFinish = [&](engine::Engine& engine) {
        run.outcome = engine.system<AutoplayBot>().outcome();
        run.save = engine.store().GetString("SaveData");
    };
    run.exitCode = RunGame(options, hooks);
    if (!run.outcome.finished) {
        // The frame cap came first: a lost run all the same.
        run.outcome.timeLimit = timeLimit;
    }
    run.outcome.gameSeconds = static_cast<double>(run.outcome.frames) * kRunFrameSeconds;
    return run;
}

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
    return fmt::format(
        "{{\"level\":{},\"seed\":{},\"won\":{},\"timeLeft\":{:.2f},\"timeLimit\":{:g},\"parts\":{},\"units\":{},"
        "\"frames\":{},\"idle\":{}}}",
        run.level, run.seed, o.won ? "true" : "false", o.won ? static_cast<double>(o.timeLeft) : 0.0,
        static_cast<double>(o.timeLimit), o.parts, o.units, o.frames, run.idle ? "true" : "false");
}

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

int RunAutoplayCommand(const Options& options) {
    AutoplayCatalogue catalogue;
    std::string error;
    if (!ReadAutoplayCatalogue(catalogue, error)) {
        std::fprintf(stderr, "skystrike autoplay: %s\n", error.c_str());
        return 1;
    }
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
    for (unsigned k = 0; k < options.autoplaySeeds; ++k) {
        const unsigned seed = options.seed.value_or(1u) + k;
        AutoplayRun run = PlayAutoplay(level, seed, options.autoplayIdle,
                                       catalogue.timeLimits[static_cast<size_t>(level - 1)], options.logFile);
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
