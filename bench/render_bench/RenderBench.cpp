#include <array>
#include <ctime>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/platform/GlContext.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameDescription.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderBatcher.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/gl/GlRenderBackend.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

using engine::GameObject;
using engine::RectTransform;

constexpr int kWidth = 540;
constexpr int kHeight = 960;

// A level of 5,000 box parts (towers of unit parts in three materials, each part with its own
// property-block colour) seen by a portrait camera with a shadowing sun, and a 200-element canvas,
// in the current engine.
void BuildCity() {
    auto& cam = GameObject::Create("Camera");
    cam.tag = "MainCamera";
    cam.transform().SetPosition({0, 70, -45});
    cam.transform().LookAt(glm::vec3(0, 0, 20));
    cam.AddComponent<engine::Camera>().clearFlags = engine::CameraClearFlags::Skybox;
    auto& sun = GameObject::Create("Sun");
    sun.transform().SetEulerAngles({50, -30, 0});
    sun.AddComponent<engine::Light>().shadows = engine::LightShadows::Soft;

    std::array<std::shared_ptr<engine::Material>, 3> materials;
    for (auto& m : materials) m = std::make_shared<engine::Material>(engine::ShaderKind::Lit);
    const std::array<glm::vec4, 5> palette = {glm::vec4(0.91f, 0.28f, 0.23f, 1), glm::vec4(0.30f, 0.76f, 0.35f, 1),
                                              glm::vec4(0.23f, 0.53f, 0.91f, 1), glm::vec4(0.96f, 0.78f, 0.20f, 1),
                                              glm::vec4(0.95f, 0.95f, 0.95f, 1)};
    auto ground = std::make_shared<engine::Material>(engine::ShaderKind::Lit);
    ground->color = {0.55f, 0.78f, 0.42f, 1};
    auto& g = GameObject::Create("Ground");
    g.transform().SetLocalScale({8, 1, 8});
    g.transform().SetPosition({0, 0, 20});
    g.AddComponent<engine::MeshFilter>(engine::Mesh::Primitive(engine::PrimitiveType::Plane));
    g.AddComponent<engine::MeshRenderer>().SetSharedMaterial(ground);

    // 25 x 25 towers of 8 parts each.
    int parts = 0;
    for (int tx = 0; tx < 25; ++tx) {
        for (int tz = 0; tz < 25; ++tz) {
            for (int y = 0; y < 8; ++y) {
                auto& part = GameObject::Create("Part");
                part.transform().SetPosition(
                    {static_cast<float>(tx) * 2.2f - 26.0f, 0.5f + static_cast<float>(y), static_cast<float>(tz) * 2.2f});
                part.AddComponent<engine::MeshFilter>(engine::Mesh::Primitive(engine::PrimitiveType::Cube));
                auto& r = part.AddComponent<engine::MeshRenderer>();
                r.SetSharedMaterial(materials[static_cast<size_t>(parts % 3)]);
                engine::MaterialPropertyBlock block;
                block.SetColor("_Color", palette[static_cast<size_t>((tx + tz * 3 + y) % 5)]);
                r.SetPropertyBlock(block);
                ++parts;
            }
        }
    }

    auto& root = GameObject::Create<RectTransform>("Canvas");
    root.AddComponent<engine::Canvas>();
    for (int i = 0; i < 200; ++i) {
        auto& e = GameObject::Create<RectTransform>("Element", &root.transform());
        auto& rt = *e.transformAs<RectTransform>();
        rt.SetAnchorMin({0, 0});
        rt.SetAnchorMax({0, 0});
        rt.SetSizeDelta({90, 36});
        rt.SetAnchoredPosition({60.0f + static_cast<float>(i % 10) * 100.0f, 80.0f + static_cast<float>(i / 10) * 90.0f});
        if (i % 4 == 3) {
            auto& t = e.AddComponent<engine::Text>();
            t.text = "Score " + std::to_string(i * 10);
            t.fontSize = 24;
        } else {
            e.AddComponent<engine::Image>().color = palette[static_cast<size_t>(i % 5)];
        }
    }
}

// The city drawn through GL in a hidden context.
struct City5000 {
    std::unique_ptr<engine::HiddenGlContext> context;
    std::unique_ptr<engine::Engine> engine;
    engine::gl::GlRenderBackend* backend = nullptr;
    std::string error;

    City5000() {
        engine::LogHub::ProcessDefault().SetStdoutEnabled(false);
        context = engine::HiddenGlContext::Create(kWidth, kHeight, &error);
        if (!context) return;
        engine = std::make_unique<engine::Engine>();
        engine->log().SetStdoutEnabled(false);
        engine::Screen::SetSize(kWidth, kHeight);
        auto gl = engine::gl::GlRenderBackend::Create();
        if (!gl) {
            error = "the GL backend did not start";
            return;
        }
        backend = gl.get();
        engine->system<engine::RenderWorld>().SetBackend(std::move(gl));

        BuildCity();
        // Warm up: uploads, shader variants, layout.
        for (int i = 0; i < 3; ++i) engine->Tick(1.0f / 60.0f);
        backend->WaitForGpu();
    }
};

// CPU time of this thread: the machine's other work (and the rasteriser's threads) left out.
double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

void Report(benchmark::State& state, const engine::gl::GlRenderBackend& backend) {
    const auto& s = backend.lastStats();
    state.counters["draw_calls"] = s.drawCalls;
    state.counters["instances"] = s.instances;
    state.counters["triangles"] = s.triangles;
}

// CPU cost of one frame's render phase: BuildFrame (cull, sort) and Submit (batching, instance
// upload, GL calls). The GPU is drained outside the timed region.
void BM_RenderSubmit5000(benchmark::State& state) {
    City5000 scene;
    if (!scene.backend) {
        state.SkipWithError(("no GL context: " + scene.error).c_str());
        return;
    }
    auto& world = scene.engine->system<engine::RenderWorld>();
    engine::FrameDescription frame;
    double buildMs = 0.0;
    double prepareMs = 0.0;
    double submitMs = 0.0;
    for (auto _ : state) {
        // What RenderWorld::OnRender does, in its two halves so that each can be reported.
        double start = ThreadCpuMs();
        world.BuildFrame(frame);
        buildMs += ThreadCpuMs() - start;
        scene.backend->Submit(frame);
        state.PauseTiming();
        prepareMs += static_cast<double>(scene.backend->lastStats().prepareMs);
        submitMs += static_cast<double>(scene.backend->lastStats().cpuMs);
        scene.backend->WaitForGpu();
        state.ResumeTiming();
    }
    Report(state, *scene.backend);
    if (!frame.cameras.empty()) state.counters["shadow_casters"] = static_cast<double>(frame.cameras[0].shadowCasters.size());
    const auto n = static_cast<double>(state.iterations());
    // build: cull and sort (thread CPU time); prepare: batching and instance records; submit: all
    // of Submit, which on a software rasteriser includes the driver's vertex processing.
    state.counters["build_ms"] = buildMs / n;
    state.counters["prepare_ms"] = prepareMs / n;
    state.counters["submit_ms"] = submitMs / n;
    state.counters["engine_ms"] = (buildMs + prepareMs) / n;
}
BENCHMARK(BM_RenderSubmit5000)->Unit(benchmark::kMillisecond);

// Batching alone, the prepare_ms share of Submit: the city's camera turned into batches and
// instance records, without GL calls, so it can be timed apart from the driver.
void BM_RenderBatch5000(benchmark::State& state) {
    City5000 scene;
    if (!scene.backend) {
        state.SkipWithError(("no GL context: " + scene.error).c_str());
        return;
    }
    engine::FrameDescription frame;
    scene.engine->system<engine::RenderWorld>().BuildFrame(frame);
    if (frame.cameras.empty()) {
        state.SkipWithError("the city has no camera");
        return;
    }
    engine::RenderBatcher batcher;
    for (auto _ : state) {
        batcher.Build(frame.cameras[0]);
        benchmark::DoNotOptimize(batcher.instances().data());
    }
    state.counters["batches"] = static_cast<double>(batcher.batches().size() + batcher.shadowBatches().size());
    state.counters["instances"] = static_cast<double>(batcher.instances().size());
}
BENCHMARK(BM_RenderBatch5000)->Unit(benchmark::kMillisecond);

// The same frame through to the end of rasterising (glFinish): Mesa's software rasteriser
// on machines without a GPU. Reported, not a target.
void BM_RenderFrameWithGpu5000(benchmark::State& state) {
    City5000 scene;
    if (!scene.backend) {
        state.SkipWithError(("no GL context: " + scene.error).c_str());
        return;
    }
    auto& world = scene.engine->system<engine::RenderWorld>();
    for (auto _ : state) {
        world.OnRender();
        scene.backend->WaitForGpu();
    }
    Report(state, *scene.backend);
}
BENCHMARK(BM_RenderFrameWithGpu5000)->Unit(benchmark::kMillisecond)->UseRealTime();

// A whole engine Tick of the city on the null backend, as a headless bot plays it. Argument 0:
// as headless runs go, building no frame nothing draws; 1: with captureFrames, the cull, sort and
// UI overlay that every headless frame used to build for the null backend.
void BM_HeadlessFrame5000(benchmark::State& state) {
    engine::LogHub::ProcessDefault().SetStdoutEnabled(false);
    engine::Engine e;
    e.log().SetStdoutEnabled(false);
    engine::Screen::SetSize(kWidth, kHeight);
    auto& world = e.system<engine::RenderWorld>();
    world.captureFrames = state.range(0) != 0;
    BuildCity();
    for (int i = 0; i < 3; ++i) e.Tick(1.0f / 60.0f);
    const long long built = world.framesBuilt();
    for (auto _ : state) e.Tick(1.0f / 60.0f);
    state.counters["frames_built"] = static_cast<double>(world.framesBuilt() - built);
    state.counters["renderers"] = static_cast<double>(world.renderers().size());
}
BENCHMARK(BM_HeadlessFrame5000)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
