#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/audio/AudioClip.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/Configs/SoundsConfig.h"
#include "game/Core/Config.h"
#include "game/Managers/SoundManager.h"
#include "game/Utils/PositionsHelper.h"
#include "game/Utils/Timer.h"
#include "game/Utils/TimerManager.h"
#include "ioc/InjectionBinder.h"

namespace {

// One frame of a running level timer with a HUD-style tick listener (the frame loop's own cost
// included, for scale).
void BM_GameTimerFrame(benchmark::State& state) {
    engine::Engine engine;
    game::TimerManager timers;
    game::Timer& timer = timers.GetTimer("Game");
    int ticks = 0;
    timer.OnTick.Add([&] { ++ticks; });
    timer.Play(1e9f);
    for (auto _ : state) engine.Tick(1.0f / 60.0f);
    benchmark::DoNotOptimize(ticks);
}
BENCHMARK(BM_GameTimerFrame);

// A click sound from a warm pool: take a source, set it up, play, schedule its release.
void BM_PlaySoundPooled(benchmark::State& state) {
    engine::Engine engine;
    auto sounds = std::make_shared<game::SoundsConfig>();
    auto clip = engine::AudioClip::FromSamples("Tick", std::vector<float>(480, 0.1f), 1, 48000);
    sounds->Sounds.push_back({game::SoundType::Click, {clip}, 1.0f, 1});
    ioc::InjectionBinder binder;
    auto& config = engine::GameObject::Create("Config").AddComponent<game::Config>();
    auto assets = std::make_shared<game::LoadedConfigs>();
    assets->soundsConfig = sounds;
    config.SetConfigs(assets);
    config.OnBinding(binder);
    binder.Bind<game::PositionsHelper>().ToSingleton();
    binder.Bind<game::SoundManager>().ToSingleton();
    game::SoundManager& sound = binder.Get<game::SoundManager>();
    sound.Init();
    for (auto _ : state) {
        sound.PlaySound(game::SoundType::Click);
        // 20 ms of real time: past the 10 ms clip, so the source is back in the pool.
        engine.Tick(0.02f);
        engine.Tick(0.001f);
    }
    state.counters["sources"] = sound.createdSources();
}
BENCHMARK(BM_PlaySoundPooled);

}  // namespace
