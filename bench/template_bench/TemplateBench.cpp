/*
 * Times three steps in the life of a JSON template of 21 objects: parsing its text, spawning it
 * from the parsed prefab, and copying a tree that is already live. Each benchmark silences the
 * log, builds its own engine and registers the audio components before it parses, because the
 * template names its components by type. The two spawning benchmarks destroy every result with the
 * clock paused, so creation alone is counted.
 */
#include <string>

#include <benchmark/benchmark.h>

#include "engine/audio/AudioModule.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonPrefab.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"

namespace {

// A unit of the size the level spawns: a root with a sound and 20 parts, each with a filter and
// a reference back to the root.
std::string UnitJson() {
    std::string parts;
    for (int i = 0; i < 20; ++i) {
        // The comma goes before each part but the first, since JSON allows none after the last
        // element.
        if (i) parts += ",";
        parts += R"({"name": "Part)" + std::to_string(i) +
                 R"(", "layer": "Enemy", "transform": {"position": [1, 0, 2], "rotation": [0, 45, 0]},
                    "components": [{"type": "AudioLowPassFilter", "cutoffFrequency": 800}]})";
    }
    return R"({"name": "Unit", "layer": "Enemy", "components": [{"type": "AudioSource", "volume": 0.5, "playOnAwake": false}],
               "children": [)" +
           parts + "]}";
}

void BM_TemplateParse21Objects(benchmark::State& state) {
    engine::LogHub::ProcessDefault().SetStdoutEnabled(false);
    engine::Engine engine;
    engine::RegisterAudioComponents();
    const std::string json = UnitJson();
    // The returned temporary dies at the end of the statement, so releasing it is timed too.
    for (auto _ : state) benchmark::DoNotOptimize(engine::JsonPrefab::Parse(json, "unit.json"));
}
BENCHMARK(BM_TemplateParse21Objects)->Unit(benchmark::kMicrosecond);

void BM_TemplateInstantiate21Objects(benchmark::State& state) {
    engine::LogHub::ProcessDefault().SetStdoutEnabled(false);
    engine::Engine engine;
    engine::RegisterAudioComponents();
    auto prefab = engine::JsonPrefab::Parse(UnitJson(), "unit.json");
    for (auto _ : state) {
        engine::GameObject& go = engine::Instantiate(*prefab);
        state.PauseTiming();
        // Removing the unit in each iteration keeps the scene the same size however many
        // iterations run.
        engine.DestroyNow(go);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_TemplateInstantiate21Objects)->Unit(benchmark::kMicrosecond);

void BM_InstantiateCopy21Objects(benchmark::State& state) {
    engine::LogHub::ProcessDefault().SetStdoutEnabled(false);
    engine::Engine engine;
    engine::RegisterAudioComponents();
    auto prefab = engine::JsonPrefab::Parse(UnitJson(), "unit.json");
    // Stays alive through the loop as the source of every copy.
    engine::GameObject& original = engine::Instantiate(*prefab);
    for (auto _ : state) {
        engine::GameObject& go = engine::InstantiateCopy(original);
        state.PauseTiming();
        engine.DestroyNow(go);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_InstantiateCopy21Objects)->Unit(benchmark::kMicrosecond);

}  // namespace
