// One frame of the catalogue's heaviest level in the middle of play, in the real game headless:
// the level as the game builds it through its flow, the whole HUD (goals with flying markers,
// experience bar and popups, booster buttons), a stick of bombs going off every half second,
// parts falling, and the launchers' missiles in flight at a plane that is kept flying. A frame is
// the engine's whole tick: simulation, then the render world's culling, sorting and UI frame
// (captureFrames on), on the null backend or through Mesa's GL with the driver's share apart.

#include <algorithm>
#include <chrono>
#include <ctime>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <benchmark/benchmark.h>

#include "app/Autoplay.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/GlContext.h"
#include "engine/render/FrameDescription.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderBatcher.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/gl/FrameStats.h"
#include "engine/render/gl/GlRenderBackend.h"
#include "engine/storage/KeyValueStore.h"
#include "game/Core/Constants.h"
#include "game/Managers/StatsHelper.h"
#include "game/Scenes/RegisterScenes.h"
#include "game/Utils/Timer.h"
#include "game/Views/Panels/GamePanel/FlyingGoalView.h"
#include "game/Views/Panels/GamePanel/GamePanelView.h"
#include "game/Views/UI/XpPopupView.h"
#include "game/Views/World/BombDropper.h"
#include "game/Views/World/BombView.h"
#include "game/Views/World/Missile.h"
#include "game/Views/World/ObjectPart.h"
#include "game/Views/World/PlayerView.h"

namespace heaviest_level {  // named: the unity build of the benchmarks puts files side by side

constexpr float kDt = 1.0f / 60.0f;
constexpr int kStickEveryFrames = 30;
constexpr int kBombsPerStick = 3;
// Frames of play before the measured ones: the first sticks have gone off, parts are down.
constexpr int kWarmUpFrames = 240;
constexpr int kWidth = 540;
constexpr int kHeight = 960;

// The catalogue's level with the most destructible parts (seed 1), found once.
int HeaviestLevel(int& parts) {
    static const std::pair<int, int> heaviest = [] {
        std::pair<int, int> best{-1, 0};
        app::AutoplayCatalogue catalogue;
        std::string error;
        if (!app::ReadAutoplayCatalogue(catalogue, error)) return best;
        for (int level = 1; level <= static_cast<int>(catalogue.timeLimits.size()); ++level) {
            const int n = app::CountLevelParts(level, 1);
            if (n > best.first) best = {n, level};
        }
        return best;
    }();
    parts = heaviest.first;
    return heaviest.second;
}

double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

// The GL backend with the thread CPU time of each Submit taken (wall time there would count the
// rasteriser's threads and the scheduler, not this thread's work).
class TimedBackend final : public engine::RenderBackend {
public:
    explicit TimedBackend(std::unique_ptr<engine::gl::GlRenderBackend> gl) : gl_(std::move(gl)) {}
    void Submit(const engine::FrameDescription& frame) override {
        const double start = ThreadCpuMs();
        gl_->Submit(frame);
        lastSubmitMs = ThreadCpuMs() - start;
    }
    bool DrawsFrames() const override { return gl_->DrawsFrames(); }
    engine::gl::GlRenderBackend& gl() { return *gl_; }
    double lastSubmitMs = 0.0;

private:
    std::unique_ptr<engine::gl::GlRenderBackend> gl_;
};

struct Play {
    std::unique_ptr<engine::HiddenGlContext> context;
    std::unique_ptr<engine::Engine> engine;
    engine::gl::GlRenderBackend* gl = nullptr;
    TimedBackend* timed = nullptr;
    game::PlayerView* plane = nullptr;
    std::vector<engine::Handle<game::ObjectPart>> parts;
    size_t nextTarget = 0;
    long long frame = 0;
    int level = 0;
    int levelParts = 0;
    std::string error;

    explicit Play(bool withGl) {
        engine::LogHub::ProcessDefault().SetStdoutEnabled(false);
        level = HeaviestLevel(levelParts);
        if (level < 1) {
            error = "the catalogue does not read";
            return;
        }
        if (withGl) {
            context = engine::HiddenGlContext::Create(kWidth, kHeight, &error);
            if (!context) {
                error = "no GL context: " + error;
                return;
            }
        }
        engine = std::make_unique<engine::Engine>();
        engine->log().SetStdoutEnabled(false);
        engine::Log::SetStdoutEnabled(false);
        engine::Screen::SetSize(kWidth, kHeight);
        engine::Random::InitState(1);
        auto& world = engine->system<engine::RenderWorld>();
        world.captureFrames = true;
        if (withGl) {
            auto backend = engine::gl::GlRenderBackend::Create();
            if (!backend) {
                error = "the GL backend did not start";
                return;
            }
            gl = backend.get();
            auto wrapper = std::make_unique<TimedBackend>(std::move(backend));
            timed = wrapper.get();
            world.SetBackend(std::move(wrapper));
        }
        auto store = engine::KeyValueStore::InMemory();
        const std::string n = std::to_string(level - 1);
        store->SetString("SaveData", "{\"progress\":{\"level\":" + n + ",\"game_num\":" + n +
                                         ",\"skipLobby\":true,\"completedTutorials\":[\"Main\","
                                         "\"LevelUpBooster\",\"SpeedBooster\"]}}");
        engine->SetStore(std::move(store));
        game::RegisterScenes();
        engine::SceneManager::LoadScene(game::Constants::FirstInitScene);
        game::GamePanelView* hud = nullptr;
        for (int i = 0; i < 1800 && !hud; ++i) {
            engine->Tick(kDt);
            hud = engine::FindObjectOfType<game::GamePanelView>();
        }
        if (!hud) {
            error = "the level's HUD never came";
            return;
        }
        for (int i = 0; i < 60; ++i) engine->Tick(kDt);
        plane = game::PlayerView::FindPlane();
        if (!plane || !plane->bombDropper || !plane->bombDropper->bombPrefab) {
            error = "no plane with a bomb bay";
            return;
        }
        // The clock never runs out while this plays.
        if (auto* timer = engine::FindObjectOfType<game::Timer>(true)) timer->IncreaseTime(1.0e6f);
        for (game::ObjectPart* part : engine::FindObjectsOfType<game::ObjectPart>()) parts.emplace_back(part);
        for (int i = 0; i < kWarmUpFrames; ++i) Frame();
        hits = 0;
    }

    // A stick over the next standing part, released as the plane's bay releases its bombs: the
    // bomb template at a point above, pushed down and forward.
    void DropStick() {
        game::ObjectPart* target = nullptr;
        for (size_t k = 0; k < parts.size() && !target; ++k) {
            const auto& part = parts[(nextTarget + k) % parts.size()];
            if (part && !part->IsExploded() && part->gameObject().activeInHierarchy()) {
                target = part.Get();
                nextTarget = (nextTarget + k + 7) % parts.size();
            }
        }
        if (!target) return;
        const glm::vec3 above = target->transform().position() + glm::vec3(0.0f, 6.0f, 0.0f);
        const game::StatsHelper* stats = game::StatsHelper::Instance;
        for (int i = 0; i < kBombsPerStick; ++i) {
            engine::GameObject& bomb = engine::Instantiate(*plane->bombDropper->bombPrefab);
            bomb.transform().SetPosition(above + glm::vec3(1.5f * static_cast<float>(i), 0.0f, 0.0f));
            if (auto* body = bomb.GetComponent<engine::Rigidbody>()) {
                body->WakeUp();
                body->AddForce(glm::vec3(0.0f, -1.0f, 0.0f) * game::BombDropper::kDownForce,
                               engine::ForceMode::Force);
            }
            if (auto* view = bomb.GetComponent<game::BombView>())
                view->bombLevel = stats ? stats->GetPlayerBombLevel() : 1;
        }
    }

    void Frame() {
        if (frame % kStickEveryFrames == 0) DropStick();
        // Hits only show damage: the plane stays up for the missiles still to come.
        if (plane) {
            hits += plane->timesOfTakingDamage;
            plane->timesOfTakingDamage = 0;
        }
        engine->Tick(kDt);
        ++frame;
    }

    // What is in flight now, added to the running sums (a walk over every object: not timed).
    void Sample() {
        ++samples;
        for (const auto& part : parts) {
            if (!part || part->IsExploded() || !part->gameObject().activeInHierarchy()) continue;
            aliveSum += 1.0;
            const engine::Rigidbody* body = part->rb.Get();
            if (body && !body->isKinematic() && !body->IsSleeping()) dynamicSum += 1.0;
        }
        for (game::Missile* missile : engine::FindObjectsOfType<game::Missile>())
            missilesSum += missile->isExploding ? 0 : 1;
        markersSum += static_cast<double>(engine::FindObjectsOfType<game::FlyingGoalView>().size());
        popupsSum += static_cast<double>(engine::FindObjectsOfType<game::XpPopupView>().size());
        bombsSum += static_cast<double>(engine::FindObjectsOfType<game::BombView>().size());
    }
    int hits = 0;
    int samples = 0;
    double aliveSum = 0.0;
    double dynamicSum = 0.0;
    double missilesSum = 0.0;
    double markersSum = 0.0;
    double popupsSum = 0.0;
    double bombsSum = 0.0;

    void Report(benchmark::State& state) const {
        const double n = static_cast<double>(std::max(samples, 1));
        const engine::FrameDescription& last = engine->system<engine::RenderWorld>().lastFrame();
        engine::RenderBatcher batcher;
        size_t calls = 0;
        for (const engine::CameraFrame& camera : last.cameras) {
            batcher.Build(camera);
            calls += batcher.batches().size() + batcher.shadowBatches().size();
        }
        state.SetLabel("level " + std::to_string(level) + ", " + std::to_string(levelParts) + " parts");
        // Means over the measured frames, every tenth one looked at.
        state.counters["parts_alive"] = aliveSum / n;
        state.counters["dynamic_parts"] = dynamicSum / n;
        state.counters["missiles"] = missilesSum / n;
        state.counters["bombs"] = bombsSum / n;
        state.counters["draw_calls"] =
            gl ? static_cast<double>(gl->lastStats().drawCalls) : static_cast<double>(calls);
        state.counters["ui_commands"] = static_cast<double>(last.ui.commands.size());
        state.counters["markers"] = markersSum / n;
        state.counters["popups"] = popupsSum / n;
        state.counters["plane_hits"] = hits;
    }
};

// The whole frame on the null backend (headless), render preparation and UI frame included.
void BM_HeaviestLevelFrame(benchmark::State& state) {
    Play play(false);
    if (!play.error.empty()) {
        state.SkipWithError(play.error.c_str());
        return;
    }
    for (auto _ : state) {
        play.Frame();
        if (play.frame % 10 == 0) {
            state.PauseTiming();
            play.Sample();
            state.ResumeTiming();
        }
    }
    play.Report(state);
}
BENCHMARK(BM_HeaviestLevelFrame)->Unit(benchmark::kMillisecond)->Iterations(600)->Repetitions(3);

// The same frames drawn by the GL backend through Mesa offscreen, this thread's CPU time split:
// engine_ms outside the backend's GL calls (simulation, culling, sorting, batching and instance
// records, UI), driver_ms inside them; gpu_wait_ms is the wall time the rasteriser needs after.
void BM_HeaviestLevelFrameWithGpu(benchmark::State& state) {
    Play play(true);
    if (!play.error.empty()) {
        state.SkipWithError(play.error.c_str());
        return;
    }
    double engineMs = 0.0;
    double driverMs = 0.0;
    double waitMs = 0.0;
    for (auto _ : state) {
        const double start = ThreadCpuMs();
        play.Frame();
        const double frameMs = ThreadCpuMs() - start;
        const engine::gl::FrameStats& s = play.gl->lastStats();
        // Batching inside Submit is the engine's; the rest of Submit is the driver's.
        const double prepare = static_cast<double>(s.prepareMs);
        const double driver = std::max(0.0, play.timed->lastSubmitMs - prepare);
        engineMs += frameMs - driver;
        driverMs += driver;
        state.PauseTiming();
        if (play.frame % 10 == 0) play.Sample();
        const auto wallStart = std::chrono::steady_clock::now();
        play.gl->WaitForGpu();
        waitMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wallStart).count();
        state.ResumeTiming();
    }
    play.Report(state);
    const auto n = static_cast<double>(state.iterations());
    state.counters["engine_ms"] = engineMs / n;
    state.counters["driver_ms"] = driverMs / n;
    state.counters["gpu_wait_ms"] = waitMs / n;
}
BENCHMARK(BM_HeaviestLevelFrameWithGpu)->Unit(benchmark::kMillisecond)->Iterations(300)->UseRealTime();

}  // namespace heaviest_level
