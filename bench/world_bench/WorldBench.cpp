#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/render/RenderWorld.h"
#include "engine/storage/KeyValueStore.h"
#include "game/Configs/PrefabsConfig.h"
#include "game/Core/Constants.h"
#include "game/Scenes/RegisterScenes.h"
#include "game/Views/World/EnemyBuildingView.h"
#include "game/Views/World/LevelBuilderView.h"
#include "game/Views/World/ObjectPart.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr const char* kWorld = "Meadow";
constexpr const char* kGround = "Materials/Ground/Meadow";

// The real game booted headless up to its main scene, so the builder has its templates, the
// palette and a running context; rendering goes to the null backend.
struct World {
    std::unique_ptr<engine::Engine> engine;
    game::LevelBuilderView* builder = nullptr;

    World() : engine(std::make_unique<engine::Engine>()) {
        engine::Log::SetStdoutEnabled(false);
        engine::Random::InitState(1);
        engine->SetStore(engine::KeyValueStore::InMemory());
        engine->system<engine::RenderWorld>();
        game::RegisterScenes();
        engine::SceneManager::LoadScene(game::Constants::FirstInitScene);
        for (int i = 0; i < 600 && !builder; ++i) {
            engine->Tick(kDt);
            builder = engine::FindObjectOfType<game::LevelBuilderView>(true);
        }
        // Let start-up finish (panels, the level shown) before measuring.
        for (int i = 0; i < 30; ++i) engine->Tick(kDt);
    }

    void Clear() {
        if (auto* level = builder->Level()) engine::Destroy(level);
        engine->Tick(kDt);
    }
};

// A description of `buildings` buildings, `decor` decor objects and `units` units on a grid, the
// sub-types taken in turn from the world's lists.
std::shared_ptr<engine::TextAsset> Description(const game::PrefabsConfig& prefabs, int buildings, int decor,
                                               int units) {
    const std::vector<std::string> buildingTypes = prefabs.GetEnemyBuildingTypes();
    const std::vector<std::string> decorTypes = prefabs.GetDecorTypes();
    std::string objects;
    int cell = 0;
    auto pos = [&cell]() {
        const int column = cell % 12;
        const int row = cell / 12;
        ++cell;
        return fmt::format("\"pos\": {{\"x\": {}, \"y\": {}}}", column * 8 - 44, row * 8);
    };
    auto add = [&objects](const std::string& entry) {
        if (!objects.empty()) objects += ",\n";
        objects += entry;
    };
    for (int i = 0; i < buildings; ++i) {
        add(fmt::format(R"({{"type": "building", {}, "subType": "{}", "level": 0, "colors": {{"Red": 2}}}})", pos(),
                        buildingTypes[static_cast<size_t>(i) % buildingTypes.size()]));
    }
    for (int i = 0; i < decor; ++i) {
        add(fmt::format(R"({{"type": "decor", {}, "subType": "{}"}})", pos(),
                        decorTypes[static_cast<size_t>(i) % decorTypes.size()]));
    }
    for (int i = 0; i < units; ++i) add(fmt::format(R"({{"type": "enemy", {}, "level": {}}})", pos(), i % 3));
    auto asset = std::make_shared<engine::TextAsset>();
    asset->name = "bench/level";
    asset->text = "{\"objects\": [\n" + objects +
                  "\n], \"colorLimits\": [{\"id\": \"Red\", \"count\": 500}], "
                  "\"spawnPosition\": {\"pos\": {\"x\": 0, \"y\": -10}, \"angle\": 0}}";
    return asset;
}

size_t CountParts(game::LevelBuilderView& builder) {
    auto* level = builder.Level();
    return level ? level->GetComponentsInChildren<game::ObjectPart>(true).size() : 0;
}

// Building a level of 60 buildings, 40 decor and 20 units from its description.
void BM_BuildLevel(benchmark::State& state) {
    World world;
    if (!world.builder || !world.builder->prefabsConfig) {
        state.SkipWithError("the main scene has no level builder");
        return;
    }
    auto description = Description(*world.builder->prefabsConfig, 60, 40, 20);
    size_t parts = 0;
    for (auto _ : state) {
        state.PauseTiming();
        world.Clear();
        state.ResumeTiming();
        if (!world.builder->SpawnLevel(description, kWorld, kGround, 0)) {
            state.SkipWithError("the level did not build");
            return;
        }
        state.PauseTiming();
        parts = CountParts(*world.builder);
        state.ResumeTiming();
    }
    state.counters["parts"] = static_cast<double>(parts);
}
BENCHMARK(BM_BuildLevel)->Unit(benchmark::kMillisecond);

// One frame of a shown level of about 4,000 parts with about 300 of them falling: physics step,
// the parts' updates, render submission to the null backend. The level is rebuilt (untimed) every
// 90 frames, so the debris is always in its first one and a half seconds of falling.
void BM_WorldFrame4000Parts(benchmark::State& state) {
    World world;
    if (!world.builder || !world.builder->prefabsConfig) {
        state.SkipWithError("the main scene has no level builder");
        return;
    }
    // Enough buildings for 4,000 parts at the templates' average size.
    auto probe = Description(*world.builder->prefabsConfig, 24, 0, 0);
    world.Clear();
    world.builder->SpawnLevel(probe, kWorld, kGround, 0);
    const double perBuilding = static_cast<double>(CountParts(*world.builder)) / 24.0;
    const int buildings = perBuilding > 0 ? static_cast<int>(4000.0 / perBuilding + 0.5) : 100;
    auto description = Description(*world.builder->prefabsConfig, buildings, 0, 0);

    size_t parts = 0;
    size_t fallingParts = 0;
    auto rebuild = [&]() {
        world.Clear();
        world.builder->SpawnLevel(description, kWorld, kGround, 0);
        world.builder->ShowLevel();
        world.engine->Tick(kDt);  // the parts start
        parts = world.builder->Level()->GetComponentsInChildren<game::ObjectPart>().size();
        // Whole buildings knocked loose, as blasts leave them: their parts fall onto each other
        // and the ground. Spread over the level, about 300 parts in all.
        auto struck = world.builder->Level()->GetComponentsInChildren<game::EnemyBuildingView>();
        const size_t step = struck.size() > 12 ? struck.size() / 12 : 1;
        size_t falling = 0;
        for (size_t i = 0; i < struck.size() && falling < 300; i += step) {
            struck[i]->TakeDamage(0, struck[i]->transform().position());
            falling += struck[i]->GetPartsToExplode().size();
        }
        fallingParts = falling;
    };
    rebuild();
    int frame = 0;
    for (auto _ : state) {
        world.engine->Tick(kDt);
        if (++frame % 90 == 0) {
            state.PauseTiming();
            rebuild();
            state.ResumeTiming();
        }
    }
    state.counters["parts"] = static_cast<double>(parts);
    state.counters["falling"] = static_cast<double>(fallingParts);
}
BENCHMARK(BM_WorldFrame4000Parts)->Unit(benchmark::kMillisecond);

}  // namespace
