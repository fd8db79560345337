#include <algorithm>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>
#include <glm/geometric.hpp>

#include "WorldBenchSupport.h"
#include "engine/core/Prefab.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/Scenes/PlayerRig.h"
#include "game/Views/World/BombDropper.h"
#include "game/Views/World/BombView.h"
#include "game/Views/World/EnemyBuildingView.h"
#include "game/Views/World/IBombTarget.h"

namespace {

using worldbench::Description;
using worldbench::kDt;
using worldbench::kGround;
using worldbench::kWorld;
using worldbench::World;

constexpr const char* kBombPrefab = "Prefabs/Combat/Bomb";
// Ten buildings in two rows of five, one street's width apart.
constexpr int kBlockBuildings = 10;
constexpr int kBlockColumns = 5;
constexpr int kBlockSpacing = 6;
// A stick of five bombs at the interval of the planes that carry five.
constexpr int kStickBombs = 5;
constexpr float kStickInterval = 0.15f;
// Released from the plane's flight height, flying along the rows at that plane's speed.
constexpr float kStickHeight = game::kPlaneHeight;
constexpr float kStickSpeed = 8.5f;
// Frames of the stick before the measured second.
constexpr int kLeadFrames = 30;

// The block of ten buildings, built and shown, its parts started.
struct Block {
    World& world;
    std::shared_ptr<engine::TextAsset> description;
    std::shared_ptr<engine::Prefab> bomb;

    explicit Block(World& w)
        : world(w),
          description(Description(*w.builder->prefabsConfig, kBlockBuildings, 0, 0, kBlockColumns, kBlockSpacing)),
          bomb(engine::Resources::Load<engine::Prefab>(kBombPrefab)) {}

    bool Rebuild() {
        world.Clear();
        if (!world.builder->SpawnLevel(description, kWorld, kGround, 0)) return false;
        world.builder->ShowLevel();
        world.engine->Tick(kDt);
        return true;
    }

    // One frame of the block played at normal speed. The booted game sits in its lobby, whose
    // panels stop the world behind them (time scale 0) now and again; without this no fixed step
    // runs and no bomb falls or goes off.
    void Frame() const {
        engine::Time::SetTimeScale(1.0f);
        world.engine->Tick(kDt);
    }

    std::vector<game::ObjectPart*> Parts() const {
        return world.builder->Level()->GetComponentsInChildren<game::ObjectPart>();
    }

    // The middle of the block on the ground.
    glm::vec3 Centre() const {
        glm::vec3 sum(0.0f);
        const auto buildings = world.builder->Level()->GetComponentsInChildren<game::EnemyBuildingView>();
        for (auto* b : buildings) sum += b->transform().position();
        return buildings.empty() ? sum : sum / static_cast<float>(buildings.size());
    }

    // The part whose centre is nearest to `point`.
    game::ObjectPart* NearestPart(const glm::vec3& point) const {
        game::ObjectPart* best = nullptr;
        float bestDistance = 0.0f;
        for (game::ObjectPart* part : Parts()) {
            const float d = glm::distance(part->transform().position(), point);
            if (!best || d < bestDistance) {
                best = part;
                bestDistance = d;
            }
        }
        return best;
    }

    size_t CountWoken() const {
        size_t woken = 0;
        for (game::ObjectPart* part : Parts()) woken += part->rb && !part->rb->isKinematic() ? 1 : 0;
        return woken;
    }

    size_t CountThrown() const {
        size_t thrown = 0;
        for (game::ObjectPart* part : Parts()) thrown += part->IsExploded() ? 1 : 0;
        return thrown;
    }

    // A bomb released as the dropper releases one: pushed down and along `forward`.
    engine::GameObject& Release(const glm::vec3& at, const glm::vec3& forward) const {
        engine::GameObject& obj = engine::Instantiate(*bomb);
        obj.transform().SetPosition(at);
        if (auto* body = obj.GetComponent<engine::Rigidbody>()) {
            body->WakeUp();
            body->AddForce(glm::vec3(0.0f, -1.0f, 0.0f) * game::BombDropper::kDownForce +
                               forward * game::BombDropper::kForwardForce,
                           engine::ForceMode::Force);
        }
        return obj;
    }
};

// Colliders in the bomb's blast that carry a target: the calls its explosion makes.
size_t CountTargets(const game::BombView& bomb, const glm::vec3& at) {
    size_t targets = 0;
    for (engine::Collider* c : engine::Physics::OverlapSphere(at, bomb.explosionRadius, bomb.targetsMask)) {
        for (const auto& component : c->gameObject().components()) {
            if (dynamic_cast<game::IBombTarget*>(component.get())) {
                ++targets;
                break;
            }
        }
    }
    return targets;
}

bool Ready(World& world, const Block& block) {
    return world.builder && world.builder->prefabsConfig && block.bomb;
}

// The frame in which one bomb goes off inside the block: its overlap query, the damage of every
// target in the blast, the buildings letting their parts fall, and the physics step that follows.
// The bomb grows to full size high above the level first, then waits touching the part nearest
// the block's middle, on a frame that runs a physics step.
void BM_BlastFrame(benchmark::State& state) {
    World world;
    Block block(world);
    if (!Ready(world, block)) {
        state.SkipWithError("the main scene has no level builder or the bomb template is missing");
        return;
    }
    size_t woken = 0;
    size_t thrown = 0;
    size_t targets = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (!block.Rebuild()) {
            state.SkipWithError("the block did not build");
            return;
        }
        const glm::vec3 centre = block.Centre();
        engine::GameObject& bombObject = block.Release(centre + glm::vec3(0.0f, 1000.0f, 0.0f), glm::vec3(0.0f));
        engine::Handle<engine::GameObject> bomb(&bombObject);
        for (float t = 0.0f; t < game::BombView::kGrowTime + 0.1f; t += kDt) block.Frame();
        // The next frame must run a physics step, where the trigger meets the part.
        const engine::TimeState& time = world.engine->time();
        while (time.fixedAccumulator + static_cast<double>(kDt) + 1e-6 < static_cast<double>(time.fixedDeltaTime)) block.Frame();
        game::ObjectPart* hit = block.NearestPart(centre + glm::vec3(0.0f, 1.0f, 0.0f));
        if (!bomb || !hit) {
            state.SkipWithError("the bomb or the block is gone before the blast");
            return;
        }
        const glm::vec3 at = hit->transform().position();
        bomb->transform().SetPosition(at);
        if (auto* body = bomb->GetComponent<engine::Rigidbody>()) body->SetVelocity(glm::vec3(0.0f));
        targets = CountTargets(*bomb->GetComponent<game::BombView>(), at);
        const size_t wokenBefore = block.CountWoken();
        state.ResumeTiming();

        block.Frame();

        state.PauseTiming();
        if (bomb && !bomb->GetComponent<game::BombView>()->exploded()) {
            state.SkipWithError("the bomb did not go off in the measured frame");
            return;
        }
        woken = block.CountWoken() - wokenBefore;
        thrown = block.CountThrown();
        state.ResumeTiming();
    }
    state.counters["targets"] = static_cast<double>(targets);
    state.counters["woken"] = static_cast<double>(woken);
    state.counters["thrown"] = static_cast<double>(thrown);
}
BENCHMARK(BM_BlastFrame)->Unit(benchmark::kMillisecond)->Iterations(40);

// One second of game time (60 frames) in which a stick of five bombs, released over the block as
// a plane flying along its rows releases them, falls and goes off. From the plane's height a bomb
// falls for about 0.8 s, so the stick starts half a second before the measured second: in it the
// last bomb leaves and all five fall and explode, and the struck buildings' debris starts to fall.
void BM_StickSecond(benchmark::State& state) {
    World world;
    Block block(world);
    if (!Ready(world, block)) {
        state.SkipWithError("the main scene has no level builder or the bomb template is missing");
        return;
    }
    const int intervalFrames = static_cast<int>(kStickInterval / kDt + 0.5f);
    size_t exploded = 0;
    size_t woken = 0;
    size_t thrown = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (!block.Rebuild()) {
            state.SkipWithError("the block did not build");
            return;
        }
        const glm::vec3 centre = block.Centre();
        const glm::vec3 forward(1.0f, 0.0f, 0.0f);
        const glm::vec3 start = centre + glm::vec3(-4.0f, kStickHeight, 0.0f);
        std::vector<engine::Handle<engine::GameObject>> bombs;
        auto frame = [&](int n) {
            if (n % intervalFrames == 0 && static_cast<int>(bombs.size()) < kStickBombs) {
                const float t = static_cast<float>(n) * kDt;
                bombs.emplace_back(&block.Release(start + forward * (kStickSpeed * t), forward));
            }
            block.Frame();
        };
        for (int n = 0; n < kLeadFrames; ++n) frame(n);
        state.ResumeTiming();

        for (int n = kLeadFrames; n < kLeadFrames + 60; ++n) frame(n);

        state.PauseTiming();
        exploded = static_cast<size_t>(std::count_if(bombs.begin(), bombs.end(), [](const auto& b) { return !b; }));
        if (exploded == 0) {
            state.SkipWithError("no bomb of the stick went off in the measured second");
            return;
        }
        woken = block.CountWoken();
        thrown = block.CountThrown();
        state.ResumeTiming();
    }
    state.counters["exploded"] = static_cast<double>(exploded);
    state.counters["woken"] = static_cast<double>(woken);
    state.counters["thrown"] = static_cast<double>(thrown);
}
BENCHMARK(BM_StickSecond)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
