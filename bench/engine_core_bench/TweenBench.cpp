#include <vector>

#include <benchmark/benchmark.h>
#include <glm/glm.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

namespace {

constexpr int kTweens = 3000;
constexpr float kFrame = 1.0f / 60.0f;

// One tween update pass over 3,000 running tweens: half floats, half 3-vectors, endless yoyo loops
// so that none finishes while measured. The game's capacity setting is used.
void BM_Tweens3000Frame(benchmark::State& state) {
    engine::LogHub::ProcessDefault().SetStdoutEnabled(false);
    engine::Engine engine;
    engine::Tweens::SetCapacity(3000, 200);
    std::vector<float> floats(kTweens / 2, 0.0f);
    std::vector<glm::vec3> vectors(kTweens / 2, glm::vec3(0.0f));
    for (float& f : floats) {
        engine::Tweens::To([&f] { return f; }, [&f](float v) { f = v; }, 1.0f, 2.0f)
            .SetLoops(-1, engine::LoopType::Yoyo);
    }
    for (glm::vec3& v : vectors) {
        engine::Tweens::To([&v] { return v; }, [&v](glm::vec3 n) { v = n; }, glm::vec3(1, 2, 3), 2.0f)
            .SetEase(engine::Ease::InOutSine)
            .SetLoops(-1, engine::LoopType::Yoyo);
    }
    engine.Tick(kFrame);  // every tween has started
    engine::TweenManager& tweens = engine.system<engine::TweenManager>();
    for (auto _ : state) {
        tweens.Advance(kFrame, kFrame);
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(floats.data());
    benchmark::DoNotOptimize(vectors.data());
    state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(BM_Tweens3000Frame)->Unit(benchmark::kMicrosecond);

// The same pass over 3,000 local-position tweens of transforms: each step also pays for the
// link check and the transform's own bookkeeping.
void BM_TransformTweens3000Frame(benchmark::State& state) {
    engine::LogHub::ProcessDefault().SetStdoutEnabled(false);
    engine::Engine engine;
    engine::Tweens::SetCapacity(3000, 200);
    for (int i = 0; i < kTweens; ++i) {
        auto& obj = engine::GameObject::Create("part");
        engine::TweenLocalPosition(obj.transform(), glm::vec3(0, 5, 0), 2.0f)
            .SetLoops(-1, engine::LoopType::Yoyo);
    }
    engine.Tick(kFrame);
    engine::TweenManager& tweens = engine.system<engine::TweenManager>();
    for (auto _ : state) tweens.Advance(kFrame, kFrame);
    state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(BM_TransformTweens3000Frame)->Unit(benchmark::kMicrosecond);

}  // namespace
