/*
 * Times the game's startup, from loading the first scene until a loaded signal arrives. Each
 * iteration boots a new engine with an in-memory store and a fixed random seed, ticks it in 1/60 s
 * steps and hooks the signal once the context root exists. Building and destroying the engine fall
 * outside the timed span.
 */
#include <memory>

#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/storage/KeyValueStore.h"
#include "game/Core/Constants.h"
#include "game/Core/MainContextRoot.h"
#include "game/Core/Signals.h"
#include "game/Scenes/RegisterScenes.h"
#include "ioc/Context.h"

namespace {

// A fresh engine that boots the game headless from its first scene.
std::unique_ptr<engine::Engine> MakeGame() {
    auto engine = std::make_unique<engine::Engine>();
    engine::Log::SetStdoutEnabled(false);
    engine::Random::InitState(1);
    engine->SetStore(engine::KeyValueStore::InMemory());
    game::RegisterScenes();
    return engine;
}

// Frames (1/60 s each) from loading FirstInitScene to the first panel's loaded signal.
void BM_StartupToFirstPanel(benchmark::State& state) {
    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto engine = MakeGame();
        state.ResumeTiming();
        engine::SceneManager::LoadScene(game::Constants::FirstInitScene);
        bool panelLoaded = false;
        bool listening = false;
        frames = 0;
        // The cap of 600 frames, ten seconds of game time, ends the wait if no panel comes.
        while (!panelLoaded && frames < 600) {
            engine->Tick(1.0f / 60.0f);
            ++frames;
            // Checked after each tick until the root exists; the flag keeps it to one listener per
            // engine.
            if (!listening && game::MainContextRoot::Instance) {
                auto& signal =
                    game::MainContextRoot::Instance->context()->injectionBinder().Get<game::OnSceneViewLoadedSignal>();
                signal.AddListener([&panelLoaded](const game::SceneInfoPtr& info) {
                    if (info) panelLoaded = true;
                });
                listening = true;
            }
        }
        state.PauseTiming();
        if (!panelLoaded) state.SkipWithError("no panel loaded within 600 frames");
        // Reset explicitly while the timer is paused: at the end of the scope, teardown would be
        // timed and would run after panelLoaded, which the listener refers to, is gone.
        engine.reset();
        state.ResumeTiming();
    }
    // The last iteration's count, since frames restarts at 0 each time.
    state.counters["frames"] = frames;
}
BENCHMARK(BM_StartupToFirstPanel)->Unit(benchmark::kMillisecond);

}  // namespace
