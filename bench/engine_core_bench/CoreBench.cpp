/*
 * Measures the core's per-frame cost for large populations: 5,000 components with a tiny Update,
 * and 10,000 routines suspended in a wait. The population is built in a fresh engine before timing
 * starts. The first benchmark then times whole ticks, the second only the scheduler's waiting
 * pass.
 */
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Transform.h"

namespace {

struct Spinner : engine::Component {
    float angle = 0.0f;
    void Update() override { angle += 0.5f; }
};

// One frame of 5,000 components' Update (plus the rest of an otherwise empty frame).
void BM_Updates5000Frame(benchmark::State& state) {
    engine::LogHub::ProcessDefault().SetStdoutEnabled(false);
    engine::Engine engine;
    for (int i = 0; i < 5000; ++i) engine::GameObject::Create("s").AddComponent<Spinner>();
    // An untimed tick, so that one-off work on the first frame of new components is not measured.
    engine.Tick(1.0f / 60.0f);
    for (auto _ : state) engine.Tick(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * 5000);
}
BENCHMARK(BM_Updates5000Frame)->Unit(benchmark::kMicrosecond);

// The coroutine keeps a reference to counter, not a copy, so the caller's variable must outlive
// every resume.
engine::Routine Waiter(int& counter) {
    for (;;) {
        co_await engine::WaitSeconds{1000.0f};
        ++counter;
    }
}

// One frame of 10,000 routines that are all waiting on game time.
void BM_Routines10000Frame(benchmark::State& state) {
    engine::LogHub::ProcessDefault().SetStdoutEnabled(false);
    engine::Engine engine;
    int counter = 0;
    auto& host = engine::GameObject::Create("host").AddComponent<Spinner>();
    for (int i = 0; i < 10000; ++i) host.StartRoutine(Waiter(counter));
    for (auto _ : state) engine.routines().RunWaiting();
    benchmark::DoNotOptimize(counter);
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_Routines10000Frame)->Unit(benchmark::kMicrosecond);

}  // namespace
