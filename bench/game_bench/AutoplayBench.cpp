#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include <benchmark/benchmark.h>

#include "app/Autoplay.h"

namespace {

// The catalogue's levels by their destructible parts (seed 1): the heaviest, and the median one
// as the typical level. Found once, on first use, so that new levels join by themselves.
struct Chosen {
    int heaviest = 0;
    int typical = 0;
    std::vector<std::pair<int, int>> partsByLevel;  // (parts, level)
    std::vector<float> timeLimits;
    std::string error;
};

const Chosen& Choose() {
    static const Chosen chosen = [] {
        Chosen c;
        app::AutoplayCatalogue catalogue;
        if (!app::ReadAutoplayCatalogue(catalogue, c.error)) return c;
        c.timeLimits = catalogue.timeLimits;
        for (int level = 1; level <= static_cast<int>(catalogue.timeLimits.size()); ++level) {
            c.partsByLevel.emplace_back(app::CountLevelParts(level, 1), level);
        }
        if (c.partsByLevel.empty()) {
            c.error = "the catalogue has no level";
            return c;
        }
        std::vector<std::pair<int, int>> sorted = c.partsByLevel;
        std::sort(sorted.begin(), sorted.end());
        c.heaviest = sorted.back().second;
        c.typical = sorted[sorted.size() / 2].second;
        return c;
    }();
    return chosen;
}

// The bot plays one level to its end (the win or the lose panel), lobby and advertisement
// included. Argument 0: the catalogue's heaviest level by parts, 1: its typical one.
// "realtime" is the game seconds played per wall second.
void BM_AutoplayLevel(benchmark::State& state) {
    const Chosen& chosen = Choose();
    if (!chosen.error.empty()) {
        state.SkipWithError(chosen.error.c_str());
        return;
    }
    const int level = state.range(0) == 0 ? chosen.heaviest : chosen.typical;
    const float timeLimit = chosen.timeLimits[static_cast<size_t>(level - 1)];
    double gameSeconds = 0.0;
    long long frames = 0;
    int won = 0;
    int runs = 0;
    for (auto _ : state) {
        const app::AutoplayRun run = app::PlayAutoplay(level, 1, false, timeLimit);
        if (run.exitCode != 0 || !run.outcome.finished) {
            state.SkipWithError("the run did not finish");
            return;
        }
        gameSeconds += run.outcome.gameSeconds;
        frames += run.outcome.frames;
        won += run.outcome.won ? 1 : 0;
        ++runs;
    }
    int parts = 0;
    for (const auto& entry : chosen.partsByLevel) {
        if (entry.second == level) parts = entry.first;
    }
    state.SetLabel("level " + std::to_string(level) + ", " + std::to_string(parts) + " parts");
    state.counters["realtime"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
    state.counters["frames"] = benchmark::Counter(static_cast<double>(frames) / std::max(runs, 1));
    state.counters["won"] = benchmark::Counter(static_cast<double>(won) / std::max(runs, 1));
}
BENCHMARK(BM_AutoplayLevel)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
