/*
 * Puts a level into the scene being built, without the game's usual start. The ground comes first,
 * then the published configuration, then the builder with everything it needs, and only then the
 * spawn call. The result hands back the builder and whether the spawn succeeded.
 */
#include "app/LevelStage.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "game/Configs/LevelsConfig.h"
#include "game/Core/Config.h"
#include "game/Core/LoadedConfigs.h"
#include "game/Scenes/MainSceneWorld.h"
#include "game/Views/World/LevelBuilderView.h"

namespace app {

LevelStage BuildLevelStage(const std::shared_ptr<const game::LoadedConfigs>& configs, int index) {
    LevelStage stage;
    const game::LevelsConfig& levels = *configs->levelsConfig;
    // The world that holds the level: its templates and its ground.
    const game::LevelsConfig::World* world = levels.FindWorldOfLevel(index);
    // An index that belongs to no world still gets a ground, sized by a default look, and an empty
    // world name below.
    const game::WorldLook look = world ? world->Look() : game::WorldLook{};
    engine::MeshRenderer& ground = game::BuildGround(look.groundHalfExtent);
    // The palette and the unit settings, reached as the game reaches them without a context.
    auto& config = engine::GameObject::Create("Config").AddComponent<game::Config>();
    // The configuration is filled before it is published, and published before SpawnLevel runs.
    config.SetConfigs(configs);
    game::Config::Instance = &config;
    engine::GameObject& spawn = engine::GameObject::Create("Spawn");
    auto& builder = engine::GameObject::Create("LevelBuilder").AddComponent<game::LevelBuilderView>();
    // A raw pointer: the loaded configs have to outlive the builder's use of it.
    builder.prefabsConfig = configs->prefabsConfig.get();
    builder.player = &spawn;
    builder.ground = &ground;
    stage.builder = &builder;
    stage.built = builder.SpawnLevel(levels.FindLevelConfigByIndex(index), world ? world->Name() : std::string{},
                                     levels.GetGroundMaterial(index), index);
    return stage;
}

}  // namespace app
