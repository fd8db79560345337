#pragma once

// The booted game and the generated level descriptions that the world benchmarks share.

#include <memory>
#include <string>
#include <vector>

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
#include "game/Views/World/LevelBuilderView.h"
#include "game/Views/World/ObjectPart.h"

namespace worldbench {

inline constexpr float kDt = 1.0f / 60.0f;
inline constexpr const char* kWorld = "Meadow";
inline constexpr const char* kGround = "Materials/Ground/Meadow";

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

// A description of `buildings` buildings, `decor` decor objects and `units` units on a grid of
// `columns` columns `spacing` units apart, centred on x = 0 and starting at y = 0, the sub-types
// taken in turn from the world's lists.
inline std::shared_ptr<engine::TextAsset> Description(const game::PrefabsConfig& prefabs, int buildings, int decor,
                                                      int units, int columns = 12, int spacing = 8) {
    const std::vector<std::string> buildingTypes = prefabs.GetEnemyBuildingTypes();
    const std::vector<std::string> decorTypes = prefabs.GetDecorTypes();
    std::string objects;
    int cell = 0;
    auto pos = [&cell, columns, spacing]() {
        const int column = cell % columns;
        const int row = cell / columns;
        ++cell;
        return fmt::format("\"pos\": {{\"x\": {}, \"y\": {}}}", (2 * column - (columns - 1)) * spacing / 2.0,
                           row * spacing);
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

inline size_t CountParts(game::LevelBuilderView& builder) {
    auto* level = builder.Level();
    return level ? level->GetComponentsInChildren<game::ObjectPart>(true).size() : 0;
}

}  // namespace worldbench
