#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "game/Configs/BalanceConfig.h"
#include "game/Configs/ObjectColorIdCount.h"
#include "game/Core/Config.h"
#include "game/Core/LoadedConfigs.h"
#include "game/Views/World/EnemyBuildingView.h"
#include "game/Views/World/ObjectPart.h"

namespace {

constexpr int kBuildings = 40;
constexpr int kPartsPerBuilding = 100;  // 4,000 parts: the largest level

struct Level {
    std::unique_ptr<engine::Engine> engine = std::make_unique<engine::Engine>();
    std::vector<game::EnemyBuildingView*> buildings;
    game::Config* config = nullptr;
};

// Buildings of resting parts (renderer, kinematic body, collider), with or without ObjectPart.
std::unique_ptr<Level> MakeLevel(bool withParts) {
    auto level = std::make_unique<Level>();
    engine::Log::SetStdoutEnabled(false);
    engine::Random::InitState(1);
    auto configs = std::make_shared<game::LoadedConfigs>();
    configs->balanceConfig = std::make_shared<game::BalanceConfig>();
    configs->balanceConfig->ObjectsColorsSettings = {
        {"red", {1, 0, 0, 1}}, {"blue", {0, 0, 1, 1}}, {"green", {0, 1, 0, 1}}, {"yellow", {1, 1, 0, 1}}};
    level->config = &engine::GameObject::Create("Config").AddComponent<game::Config>();
    level->config->SetConfigs(configs);
    game::Config::Instance = level->config;
    for (int b = 0; b < kBuildings; ++b) {
        auto& root = engine::GameObject::Create("Building" + std::to_string(b));
        root.transform().SetPosition({static_cast<float>(b % 8) * 20.0f, 0.0f, static_cast<float>(b / 8) * 20.0f});
        for (int p = 0; p < kPartsPerBuilding; ++p) {
            auto& part = engine::GameObject::Create("Part", &root.transform());
            part.transform().SetLocalPosition(
                {static_cast<float>(p % 5), static_cast<float>(p / 25), static_cast<float>((p / 5) % 5)});
            part.AddComponent<engine::MeshRenderer>();
            part.AddComponent<engine::Rigidbody>().SetIsKinematic(true);
            part.AddComponent<engine::BoxCollider>();
            if (withParts) part.AddComponent<game::ObjectPart>();
        }
        if (withParts) level->buildings.push_back(&root.AddComponent<game::EnemyBuildingView>());
    }
    return level;
}

// Colouring every part of the level: required colours, then limited and unlimited draws.
void BM_ColourLevel4000Parts(benchmark::State& state) {
    auto level = MakeLevel(true);
    const game::ColorCounts required = {{"red", 20}, {"blue", 10}};
    for (auto _ : state) {
        // Enough for every draw: the fallback (and its log line) is not what this measures.
        std::vector<game::ObjectColorIdCount> limits = {{"green", 1500}, {"yellow", 1500}};
        for (game::EnemyBuildingView* building : level->buildings) building->Init(0, &required, &limits);
        benchmark::DoNotOptimize(limits.data());
    }
    state.SetItemsProcessed(state.iterations() * kBuildings * kPartsPerBuilding);
    game::Config::Instance = nullptr;
}
BENCHMARK(BM_ColourLevel4000Parts)->Unit(benchmark::kMillisecond);

// One frame of a level at rest; argument 0 is the same level without ObjectPart, so the
// difference is the parts' own per-frame work (the displacement check).
void BM_RestingLevelFrame(benchmark::State& state) {
    auto level = MakeLevel(state.range(0) != 0);
    for (game::EnemyBuildingView* building : level->buildings) building->Init(0, nullptr, nullptr);
    level->engine->Tick(1.0f / 60.0f);
    for (auto _ : state) level->engine->Tick(1.0f / 60.0f);
    game::Config::Instance = nullptr;
}
BENCHMARK(BM_RestingLevelFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
