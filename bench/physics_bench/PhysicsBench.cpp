// A level-sized physics scene: 40 buildings of 100 kinematic parts (5 x 5 x 4, like the game's
// stacked buildings) on a ground, and 300 loose boxes tumbling over and between them.
#include <cmath>
#include <memory>
#include <random>
#include <utility>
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
#include "BulletReferenceScene.h"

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

constexpr int kPartsPerBuilding = 100;
constexpr int kLooseBoxes = 300;
constexpr int kSettleSteps = 25;
constexpr int kKickEvery = 50;
constexpr float kLooseSize = 0.6f;

glm::vec3 PartLocal(int x, int y, int z) {
    return glm::vec3(static_cast<float>(x) - 2.0f, static_cast<float>(y) + 0.5f, static_cast<float>(z) - 2.0f);
}

struct Pose {
    glm::vec3 position;
    glm::quat rotation;
};

// Both levels draw their boxes and kicks from here, so they get the same numbers in the same order.
Pose LooseBoxPose(int i, std::mt19937& rng) {
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    // Half above roofs, half in the streets.
    const glm::vec3 centre = BuildingCentre(i % (kBuildingsX * kBuildingsZ));
    glm::vec3 offset(6.0f, 0.0f, 0.0f);
    if (i % 2 == 0) {
        offset.x = unit(rng) * 4.0f - 2.0f;
        offset.y = 5.0f + unit(rng) * 3.0f;
        offset.z = unit(rng) * 4.0f - 2.0f;
    } else {
        offset.y = 0.5f + unit(rng) * 3.0f;
        offset.z = unit(rng) * 8.0f - 4.0f;
    }
    const float pitch = unit(rng) * 360.0f;
    const float yaw = unit(rng) * 360.0f;
    return Pose{centre + offset, math::Euler(pitch, yaw, 0.0f)};
}

// Linear and angular velocity change for one box.
std::pair<glm::vec3, glm::vec3> KickOf(std::mt19937& rng) {
    std::uniform_real_distribution<float> spread(-1.0f, 1.0f);
    glm::vec3 up, spin;
    for (int k = 0; k < 3; ++k) up[k] = spread(rng);
    up.y += 4.0f;
    for (int k = 0; k < 3; ++k) spin[k] = spread(rng) * 5.0f;
    return {up, spin};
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
                        part.transform().SetLocalPosition(PartLocal(x, y, z));
                        part.AddComponent<BoxCollider>();
                        part.AddComponent<Rigidbody>().SetIsKinematic(true);
                    }
                }
            }
            engine_->EndBuild();
        }

        std::mt19937 rng(1234);
        for (int i = 0; i < kLooseBoxes; ++i) {
            const Pose pose = LooseBoxPose(i, rng);
            GameObject& box = GameObject::Create("box");
            box.transform().SetPosition(pose.position);
            box.transform().SetRotation(pose.rotation);
            box.AddComponent<BoxCollider>().SetSize(glm::vec3(kLooseSize));
            boxes_.emplace_back(&box.AddComponent<Rigidbody>());
        }
        // Let them land and start tumbling.
        for (int i = 0; i < kSettleSteps; ++i) world().OnFixedStep(kStep);
    }

    PhysicsWorld& world() { return engine_->system<PhysicsWorld>(); }
    float MeanBoxHeight() {
        float sum = 0.0f;
        for (auto& h : boxes_) sum += h->transform().position().y;
        return sum / static_cast<float>(boxes_.size());
    }
    std::vector<Rigidbody*> PartsOf(int building) {
        return buildings_[static_cast<size_t>(building)]->GetComponentsInChildren<Rigidbody>();
    }

    // Throws every loose box up again so the scene never settles into sleep.
    void Kick(std::mt19937& rng) {
        for (auto& h : boxes_) {
            const auto [up, spin] = KickOf(rng);
            h->AddForce(up, ForceMode::VelocityChange);
            h->AddTorque(spin, ForceMode::VelocityChange);
        }
    }

private:
    std::unique_ptr<Engine> engine_;
    std::vector<Handle<Rigidbody>> boxes_;
    std::vector<Handle<GameObject>> buildings_;
};

// The same level in Bullet alone, built the way Bullet is meant to be used.
class RawLevel {
public:
    RawLevel() : scene_(kBuildingsX * kBuildingsZ * kPartsPerBuilding + kLooseBoxes, kStep) {
        scene_.AddStatic(bench::ReferenceBox{glm::vec3(200.0f, 1.0f, 200.0f), glm::vec3(0.0f, -0.5f, 0.0f)});
        for (int b = 0; b < kBuildingsX * kBuildingsZ; ++b) {
            for (int y = 0; y < 4; ++y) {
                for (int x = 0; x < 5; ++x) {
                    for (int z = 0; z < 5; ++z) {
                        scene_.AddKinematic(bench::ReferenceBox{glm::vec3(1.0f), BuildingCentre(b) + PartLocal(x, y, z)});
                    }
                }
            }
        }
        std::mt19937 rng(1234);
        for (int i = 0; i < kLooseBoxes; ++i) {
            const Pose pose = LooseBoxPose(i, rng);
            boxes_.push_back(scene_.AddDynamic(bench::ReferenceBox{glm::vec3(kLooseSize), pose.position, pose.rotation}));
        }
        for (int i = 0; i < kSettleSteps; ++i) scene_.Step();
    }

    void Step() { scene_.Step(); }
    void Kick(std::mt19937& rng) {
        for (size_t body : boxes_) {
            const auto [up, spin] = KickOf(rng);
            scene_.AddVelocity(body, up, spin);
        }
    }
    size_t bodyCount() const { return scene_.bodyCount(); }
    size_t awakeBodyCount() const { return scene_.awakeBodyCount(); }
    float MeanBoxHeight() const {
        float sum = 0.0f;
        for (size_t body : boxes_) sum += scene_.position(body).y;
        return sum / static_cast<float>(boxes_.size());
    }

private:
    bench::BulletReferenceScene scene_;
    std::vector<size_t> boxes_;
};

constexpr int kCompareSteps = 200;

// Both levels played side by side for a while: the same bodies, and as many of them awake. Exact
// poses drift apart (Bullet's results depend on insertion order), so only the mean height of the
// loose boxes is compared, loosely.
bool SameLevels(benchmark::State& state) {
    Level ours;
    RawLevel raw;
    std::mt19937 rngOurs(99);
    std::mt19937 rngRaw(99);
    for (int step = 0; step < kCompareSteps; ++step) {
        if (step % kKickEvery == 0) {
            ours.Kick(rngOurs);
            raw.Kick(rngRaw);
        }
        ours.world().OnFixedStep(kStep);
        raw.Step();
    }
    const size_t oursAwake = ours.world().awakeBodyCount();
    const size_t rawAwake = raw.awakeBodyCount();
    const float oursHeight = ours.MeanBoxHeight();
    const float rawHeight = raw.MeanBoxHeight();
    state.counters["awake_ours"] = static_cast<double>(oursAwake);
    state.counters["awake_raw"] = static_cast<double>(rawAwake);
    state.counters["height_ours"] = static_cast<double>(oursHeight);
    state.counters["height_raw"] = static_cast<double>(rawHeight);
    if (ours.world().bodyCount() != raw.bodyCount() || oursAwake != rawAwake ||
        std::abs(oursHeight - rawHeight) > 0.5f) {
        state.SkipWithError("the raw Bullet level differs from PhysicsWorld's");
        return false;
    }
    return true;
}

void BM_PhysicsStepLevel(benchmark::State& state) {
    Level level;
    PhysicsWorld& world = level.world();
    std::mt19937 rng(99);
    int step = 0;
    for (auto _ : state) {
        if (step % kKickEvery == 0) level.Kick(rng);
        world.OnFixedStep(kStep);
        ++step;
    }
    state.counters["bodies"] = static_cast<double>(world.bodyCount());
    state.counters["awake"] = static_cast<double>(world.awakeBodyCount());
}
BENCHMARK(BM_PhysicsStepLevel)->Unit(benchmark::kMillisecond);

void BM_PhysicsStepLevelRawBullet(benchmark::State& state) {
    RawLevel level;
    std::mt19937 rng(99);
    int step = 0;
    for (auto _ : state) {
        if (step % kKickEvery == 0) level.Kick(rng);
        level.Step();
        ++step;
    }
    state.counters["bodies"] = static_cast<double>(level.bodyCount());
    state.counters["awake"] = static_cast<double>(level.awakeBodyCount());
}
BENCHMARK(BM_PhysicsStepLevelRawBullet)->Unit(benchmark::kMillisecond);

// Not a timing: fails the run when the two levels above stop being the same level.
void BM_PhysicsLevelsAgree(benchmark::State& state) {
    if (!SameLevels(state)) return;
    for (auto _ : state) benchmark::DoNotOptimize(kCompareSteps);
}
BENCHMARK(BM_PhysicsLevelsAgree)->Iterations(1);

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
