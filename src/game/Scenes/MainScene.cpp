#include "game/Scenes/MainScene.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "game/Configs/BalanceConfig.h"
#include "game/Core/CommonOptions.h"
#include "game/Core/Config.h"
#include "game/Core/ConfigsLoader.h"
#include "game/Core/Debugger.h"
#include "game/Core/LoadedConfigs.h"
#include "game/Core/MainContextRoot.h"
#include "game/Core/OptionsRoot.h"
#if SKYSTRIKE_DEBUG_CONSOLE
#include "game/DebugConsole/DebugConsoleComponents.h"
#endif
#include "game/Scenes/CameraRig.h"
#include "game/Scenes/MainSceneWorld.h"
#include "game/Scenes/PlayerRig.h"
#include "game/Utils/CoroutineExecutor.h"
#include "game/Views/UI/BackKeyRouter.h"
#include "game/Views/World/LevelBuilderView.h"
#include "game/Views/World/PlayerView.h"

namespace game {

void BuildMainScene(engine::Scene /*scene*/) {
    auto configs = ConfigsLoader::LoadAll();
    if (!configs) {
        // The error naming the file and path is already in the log.
        engine::Application::Quit(1);
        return;
    }

    // Awakes run in creation order: the logger and the routine runner exist before the context
    // starts and its commands log and load panels.
    auto& debugger = engine::GameObject::Create("Debugger");
    debugger.AddComponent<Debugger>().logsCategorySettings = configs->logsCategorySettings;

    engine::GameObject::Create("CoroutineExecutor").AddComponent<CoroutineExecutor>();
    engine::GameObject::Create("BackKeyRouter").AddComponent<BackKeyRouter>();
#if SKYSTRIKE_DEBUG_CONSOLE
    BuildDebugConsoleObjects();
#endif

    // The default look until the builder knows the level's world.
    engine::Light& sun = BuildSunAndSky();
    engine::MeshRenderer& ground = BuildGround();
    engine::GameObject& player = BuildPlayer(*configs->balanceConfig, 0);
    // The camera climbs and tilts with the plane's model changes; it starts at plane level 0's.
    const PlayerLevelCharacteristics first = configs->balanceConfig->GetPlayerLevelCharacteristics(0);
    engine::GameObject& rig = BuildCameraRig(player.transform(), kPlaneHeight + first.FlyHeight, first.CameraAngle);
    if (auto* view = player.GetComponent<PlayerView>()) view->cameraRoot = rig.transform().Find("CameraRoot");

    // Its view waits for the context and registers after the start-up commands, so it builds the
    // level of the loaded progress.
    auto& builder = engine::GameObject::Create("LevelBuilder").AddComponent<LevelBuilderView>();
    builder.prefabsConfig = configs->prefabsConfig.get();
    builder.player = &player;
    builder.ground = &ground;
    builder.sun = &sun;

    auto& optionsObject = engine::GameObject::Create("OptionsRoot");
    auto& optionsRoot = optionsObject.AddComponent<OptionsRoot>();
    auto& configObject = engine::GameObject::Create("Config", &optionsObject.transform());
    ConfigsLoader::Fill(configObject.AddComponent<Config>());
    engine::GameObject::Create("CommonOptions", &optionsObject.transform()).AddComponent<CommonOptions>();
    optionsRoot.CollectOptions();

    auto& root = engine::GameObject::Create("MainContextRoot");
    root.AddComponent<MainContextRoot>().optionsRoot = &optionsRoot;
}

}  // namespace game
