#include <benchmark/benchmark.h>

#include "WorldBenchSupport.h"
#include "game/Views/World/EnemyBuildingView.h"

namespace {

using worldbench::CountParts;
using worldbench::Description;
using worldbench::kDt;
using worldbench::kGround;
using worldbench::kWorld;
using worldbench::World;

// Building a level of 60 buildings, 40 decor and 20 units from its description.
void BM_BuildLevel(benchmark::State& state) {
    World world;
    if (!world.builder || !world.builder->prefabsConfig) {
        state.SkipWithError("the main scene has no level builder");
        return;
    }
    auto description = Description(*world.builder->prefabsConfig, 60, 40, 20);
    size_t parts = 0;
    for (auto _ : state) {
        state.PauseTiming();
        world.Clear();
        state.ResumeTiming();
        if (!world.builder->SpawnLevel(description, kWorld, kGround, 0)) {
            state.SkipWithError("the level did not build");
            return;
        }
        state.PauseTiming();
        parts = CountParts(*world.builder);
        state.ResumeTiming();
    }
    state.counters["parts"] = static_cast<double>(parts);
}
BENCHMARK(BM_BuildLevel)->Unit(benchmark::kMillisecond);

// One frame of a shown level of about 4,000 parts with about 300 of them falling: physics step,
// the parts' updates, and with `buildFrames` the render frame built and submitted to the null
// backend (which headless runs no longer build). The level is rebuilt (untimed) every 90 frames,
// so the debris is always in its first one and a half seconds of falling.
void WorldFrame4000Parts(benchmark::State& state, bool buildFrames) {
    World world;
    world.engine->system<engine::RenderWorld>().captureFrames = buildFrames;
    if (!world.builder || !world.builder->prefabsConfig) {
        state.SkipWithError("the main scene has no level builder");
        return;
    }
    // Enough buildings for 4,000 parts at the templates' average size.
    auto probe = Description(*world.builder->prefabsConfig, 24, 0, 0);
    world.Clear();
    world.builder->SpawnLevel(probe, kWorld, kGround, 0);
    const double perBuilding = static_cast<double>(CountParts(*world.builder)) / 24.0;
    const int buildings = perBuilding > 0 ? static_cast<int>(4000.0 / perBuilding + 0.5) : 100;
    auto description = Description(*world.builder->prefabsConfig, buildings, 0, 0);

    size_t parts = 0;
    size_t fallingParts = 0;
    auto rebuild = [&]() {
        world.Clear();
        world.builder->SpawnLevel(description, kWorld, kGround, 0);
        world.builder->ShowLevel();
        world.engine->Tick(kDt);  // the parts start
        parts = world.builder->Level()->GetComponentsInChildren<game::ObjectPart>().size();
        // Whole buildings knocked loose, as blasts leave them: their parts fall onto each other
        // and the ground. Spread over the level, about 300 parts in all.
        auto struck = world.builder->Level()->GetComponentsInChildren<game::EnemyBuildingView>();
        const size_t step = struck.size() > 12 ? struck.size() / 12 : 1;
        size_t falling = 0;
        for (size_t i = 0; i < struck.size() && falling < 300; i += step) {
            struck[i]->TakeDamage(0, struck[i]->transform().position());
            falling += struck[i]->GetPartsToExplode().size();
        }
        fallingParts = falling;
    };
    rebuild();
    int frame = 0;
    for (auto _ : state) {
        world.engine->Tick(kDt);
        if (++frame % 90 == 0) {
            state.PauseTiming();
            rebuild();
            state.ResumeTiming();
        }
    }
    state.counters["parts"] = static_cast<double>(parts);
    state.counters["falling"] = static_cast<double>(fallingParts);
}

void BM_WorldFrame4000Parts(benchmark::State& state) { WorldFrame4000Parts(state, true); }
BENCHMARK(BM_WorldFrame4000Parts)->Unit(benchmark::kMillisecond);

// The same frame as a headless run plays it: nothing draws, so no render frame is built.
void BM_WorldFrame4000PartsHeadless(benchmark::State& state) { WorldFrame4000Parts(state, false); }
BENCHMARK(BM_WorldFrame4000PartsHeadless)->Unit(benchmark::kMillisecond);

}  // namespace
