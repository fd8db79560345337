// The two scenes that load the main scene: the first scene of the run and the reload scene.
#include "game/Scenes/StartScenes.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "game/Core/Constants.h"
#include "game/Core/FirstInitializer.h"
#include "game/Core/GameLoader.h"
#include "game/Core/ProgressBar.h"
#include "game/Scenes/LoadingBarBuilder.h"

namespace game {

void BuildFirstInitScene(engine::Scene /*scene*/) {
    ProgressBar& bar = BuildLoadingBar();
    auto& initializer = engine::GameObject::Create("FirstInitializer");
    initializer.AddComponent<FirstInitializer>().loadingBar = &bar;
}

void BuildLoadingScene(engine::Scene /*scene*/) {
    ProgressBar& bar = BuildLoadingBar();
    auto& loader = engine::GameObject::Create("GameLoader");
    loader.AddComponent<GameLoader>().loadingBar = &bar;
}

}  // namespace game
