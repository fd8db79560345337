/*
 * Times the audio mixer over looping voices in two ways: rendering samples into a buffer, and the
 * sync and time step of a frame without rendering. Both benchmarks create the engine before the
 * voices, because objects are created without naming an engine and the mixer is then fetched from
 * that one. Clip synthesis and component creation happen before the timed loops.
 */
#include <cmath>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioLowPassFilter.h"
#include "engine/audio/AudioMixerSystem.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace {

std::shared_ptr<engine::AudioClip> Tone(int channels) {
    // One second of sound: 48000 values for mono, 96000 for stereo. The sine runs over the flat
    // index, not separately per channel.
    std::vector<float> s(static_cast<size_t>(48000 * channels));
    for (size_t i = 0; i < s.size(); ++i) s[i] = 0.1f * std::sin(0.05f * static_cast<float>(i));
    return engine::AudioClip::FromSamples("tone", std::move(s), channels, 48000);
}

// `voices` looping sources (half stereo, half filtered, all off pitch 1) in one engine.
void MakeVoices(int voices) {
    auto mono = Tone(1);
    auto stereo = Tone(2);
    for (int i = 0; i < voices; ++i) {
        auto& go = engine::GameObject::Create("voice");
        auto& source = go.AddComponent<engine::AudioSource>();
        source.clip = i % 2 ? stereo : mono;
        // Without looping, the one-second clip at pitch 1.1 would run out after about 0.91 s and
        // leave nothing to mix.
        source.loop = true;
        source.pitch = 1.1f;
        // Even voices are both the mono and the filtered ones. Cutoffs rise with the index: 1000
        // for voice 0, 2500 for voice 30.
        if (i % 2 == 0) go.AddComponent<engine::AudioLowPassFilter>().cutoffFrequency = 1000.0f + 50.0f * static_cast<float>(i);
        source.Play();
    }
}

// One device buffer (512 frames, about 10.7 ms at 48 kHz) of a mix of state.range(0) voices.
void BM_Mix512Frames(benchmark::State& state) {
    engine::LogHub::ProcessDefault().SetStdoutEnabled(false);
    engine::Engine engine;
    MakeVoices(static_cast<int>(state.range(0)));
    auto& mixer = engine.system<engine::AudioMixerSystem>();
    // Two floats for each of the 512 frames; change both numbers together.
    std::vector<float> out(1024);
    for (auto _ : state) {
        mixer.RenderVoices(out.data(), 512);
        benchmark::DoNotOptimize(out.data());
    }
    // An item is one frame of one voice, so 8 voices count 4096 per iteration.
    state.SetItemsProcessed(state.iterations() * 512 * state.range(0));
}
BENCHMARK(BM_Mix512Frames)->Arg(8)->Arg(32)->Unit(benchmark::kMicrosecond);

// The mixer's share of a headless frame: syncing 32 sources and advancing them.
void BM_NullDeviceFrame32Voices(benchmark::State& state) {
    engine::LogHub::ProcessDefault().SetStdoutEnabled(false);
    engine::Engine engine;
    MakeVoices(32);
    auto& mixer = engine.system<engine::AudioMixerSystem>();
    for (auto _ : state) {
        mixer.SyncSources();
        mixer.Advance(1.0 / 60.0);
    }
}
BENCHMARK(BM_NullDeviceFrame32Voices)->Unit(benchmark::kMicrosecond);

}  // namespace
