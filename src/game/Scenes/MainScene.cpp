#include "game/Scenes/MainScene.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "game/Core/CommonOptions.h"
#include "game/Core/Config.h"
#include "game/Core/ConfigsLoader.h"
#include "game/Core/Debugger.h"
#include "game/Core/LoadedConfigs.h"
#include "game/Core/MainContextRoot.h"
#include "game/Core/OptionsRoot.h"
#include "game/Utils/CoroutineExecutor.h"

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

    auto& camera = engine::GameObject::Create("Main Camera");
    camera.tag = "MainCamera";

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
