// A level-sized physics scene: 40 buildings of 100 kinematic parts (5 x 5 x 4, like the game's
// stacked buildings) on a ground, and 300 loose boxes tumbling over and between them.
#include <memory>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

using namespace engine;

namespace {

constexpr float kStep = 0.02f;
constexpr int kBuildingsX = 8;
constexpr int kBuildingsZ = 5;
constexpr float kSpacing = 12.0f;

glm::vec3 BuildingCentre(int index) {
    return glm::vec3((static_cast<float>(index % kBuildingsX) - 3.5f) * kSpacing, 0.0f,
                     (static_cast<float>(index / kBuildingsX) - 2.0f) * kSpacing);
}

class Level {
public:
    Level() : engine_(std::make_unique<Engine>()) {
        LogHub::ProcessDefault().SetStdoutEnabled(false);
        engine_->log().SetStdoutEnabled(false);
        const int partLayer = LayerMask::NameToLayer("BuildingPart");

        GameObject& ground = GameObject::Create("ground");
        ground.SetLayer(LayerMask::NameToLayer("Ground"));
        ground.transform().SetPosition(glm::vec3(0.0f, -0.5f, 0.0f));
        ground.AddComponent<BoxCollider>().SetSize(glm::vec3(200.0f, 1.0f, 200.0f));

        // Built the way a level template is instantiated: one batch per building.
        for (int b = 0; b < kBuildingsX * kBuildingsZ; ++b) {
            engine_->BeginBuild();
            GameObject& building = GameObject::Create("building");
            buildings_.emplace_back(building);
            building.transform().SetPosition(BuildingCentre(b));
            for (int y = 0; y < 4; ++y) {
                for (int x = 0; x < 5; ++x) {
                    for (int z = 0; z < 5; ++z) {
                        GameObject& part = GameObject::Create("part", &building.transform());
                        part.SetLayer(partLayer);
                        part.transform().SetLocalPosition(glm::vec3(static_cast<float>(x) - 2.0f,
                                                                    static_cast<float>(y) + 0.5f,
                                                                    static_cast<float>(z) - 2.0f));
                        part.AddComponent<BoxCollider>();
                        part.AddComponent<Rigidbody>().SetIsKinematic(true);
                    }
                }
            }
            engine_->EndBuild();
        }

        std::mt19937 rng(1234);
        std::uniform_real_distribution<float> unit(0.0f, 1.0f);
        for (int i = 0; i < 300; ++i) {
            // Half above roofs, half in the streets.
            const glm::vec3 centre = BuildingCentre(i % (kBuildingsX * kBuildingsZ));
            const glm::vec3 offset = i % 2 == 0 ? glm::vec3(unit(rng) * 4.0f - 2.0f, 5.0f + unit(rng) * 3.0f,
                                                            unit(rng) * 4.0f - 2.0f)
                                                : glm::vec3(6.0f, 0.5f + unit(rng) * 3.0f, unit(rng) * 8.0f - 4.0f);
            GameObject& box = GameObject::Create("box");
            box.transform().SetPosition(centre + offset);
            box.transform().SetRotation(math::Euler(unit(rng) * 360.0f, unit(rng) * 360.0f, 0.0f));
            box.AddComponent<BoxCollider>().SetSize(glm::vec3(0.6f));
            boxes_.emplace_back(&box.AddComponent<Rigidbody>());
        }
        // Let them land and start tumbling.
        for (int i = 0; i < 25; ++i) world().OnFixedStep(kStep);
    }

    PhysicsWorld& world() { return engine_->system<PhysicsWorld>(); }
    std::vector<Rigidbody*> PartsOf(int building) {
        return buildings_[static_cast<size_t>(building)]->GetComponentsInChildren<Rigidbody>();
    }

    // Throws every loose box up again so the scene never settles into sleep.
    void Kick(std::mt19937& rng) {
        std::uniform_real_distribution<float> spread(-1.0f, 1.0f);
        for (auto& h : boxes_) {
            h->AddForce(glm::vec3(spread(rng), 4.0f + spread(rng), spread(rng)), ForceMode::VelocityChange);
            h->AddTorque(glm::vec3(spread(rng), spread(rng), spread(rng)) * 5.0f, ForceMode::VelocityChange);
        }
    }

private:
    std::unique_ptr<Engine> engine_;
    std::vector<Handle<Rigidbody>> boxes_;
    std::vector<Handle<GameObject>> buildings_;
};

void BM_PhysicsStepLevel(benchmark::State& state) {
    Level level;
    PhysicsWorld& world = level.world();
    std::mt19937 rng(99);
    int step = 0;
    for (auto _ : state) {
        if (step % 50 == 0) level.Kick(rng);
        world.OnFixedStep(kStep);
        ++step;
    }
    state.counters["bodies"] = static_cast<double>(world.bodyCount());
    state.counters["awake"] = static_cast<double>(world.awakeBodyCount());
}
BENCHMARK(BM_PhysicsStepLevel)->Unit(benchmark::kMillisecond);

// The bomb's query: every target layer, a radius of 5 around a point on a building.
void BM_OverlapSphereLevel(benchmark::State& state) {
    Level level;
    const uint32_t mask = LayerMask::GetMask({"BuildingPart", "Enemy", "Decor", "Ground", "EnemyBuilding"});
    int i = 0;
    size_t found = 0;
    for (auto _ : state) {
        const glm::vec3 at = BuildingCentre(i++ % (kBuildingsX * kBuildingsZ)) + glm::vec3(1.0f, 4.0f, 0.5f);
        std::vector<Collider*> hits = Physics::OverlapSphere(at, 5.0f, mask);
        found += hits.size();
        benchmark::DoNotOptimize(hits.data());
    }
    state.counters["hits"] = benchmark::Counter(static_cast<double>(found), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_OverlapSphereLevel)->Unit(benchmark::kMicrosecond);

// Same query, but each one follows a step (outside the timing), so it also pays for refreshing
// the bounds of the bodies that moved.
void BM_OverlapSphereAfterStep(benchmark::State& state) {
    Level level;
    PhysicsWorld& world = level.world();
    const uint32_t mask = LayerMask::GetMask({"BuildingPart", "Enemy", "Decor", "Ground", "EnemyBuilding"});
    std::mt19937 rng(5);
    int i = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (i % 50 == 0) level.Kick(rng);
        world.OnFixedStep(kStep);
        state.ResumeTiming();
        const glm::vec3 at = BuildingCentre(i++ % (kBuildingsX * kBuildingsZ)) + glm::vec3(1.0f, 4.0f, 0.5f);
        std::vector<Collider*> hits = Physics::OverlapSphere(at, 5.0f, mask);
        benchmark::DoNotOptimize(hits.data());
    }
}
BENCHMARK(BM_OverlapSphereAfterStep)->Unit(benchmark::kMicrosecond);

// A blast loosens a whole building: its 100 resting parts turn dynamic at once.
void BM_WakeBuilding(benchmark::State& state) {
    Level level;
    int i = 0;
    for (auto _ : state) {
        std::vector<Rigidbody*> parts = level.PartsOf(i++ % (kBuildingsX * kBuildingsZ));
        for (Rigidbody* rb : parts) rb->SetIsKinematic(false);
        state.PauseTiming();
        for (Rigidbody* rb : parts) rb->SetIsKinematic(true);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_WakeBuilding)->Unit(benchmark::kMicrosecond);

}  // namespace
