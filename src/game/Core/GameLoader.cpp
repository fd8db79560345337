/*
 * Resets the loading bar and starts the routine that loads the main scene again, while Update
 * eases the displayed value towards the target.
 */
#include "game/Core/GameLoader.h"

#include "engine/core/Time.h"
#include "game/Core/Debugger.h"
#include "game/Core/MainSceneLoading.h"
#include "game/Core/ProgressBar.h"

namespace game {

void GameLoader::Awake() {
    Debugger::Log("Game Initializer Awake", LogsCategory::LoadingProcess);
    if (ProgressBar* bar = loadingBar.Get()) {
        bar->SetFillLimits(0.0f, 1.0f);
        bar->UpdateProgress(0.0f);
    }
    StartRoutine(LoadMainScene(targetProgressBarValue, true));
}

void GameLoader::Update() {
    currentDisplayValue = SmoothProgress(currentDisplayValue, targetProgressBarValue, engine::Time::unscaledDeltaTime());
    // The handle is resolved every frame, and loading goes on without a bar when it gives null.
    if (ProgressBar* bar = loadingBar.Get()) bar->UpdateProgress(currentDisplayValue);
}

}  // namespace game
