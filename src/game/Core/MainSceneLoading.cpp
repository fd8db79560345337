/*
 * Loads the main scene as a routine that reports raw progress, while a separate function eases the
 * displayed value towards it.
 */
#include "game/Core/MainSceneLoading.h"

#include "engine/core/Math.h"
#include "engine/core/SceneManager.h"
#include "game/Core/Constants.h"
#include "game/Core/Debugger.h"

namespace game {

engine::Routine LoadMainScene(float& targetProgressBarValue, bool announce) {
    co_await engine::WaitRealSeconds{0.1f};
    if (announce) Debugger::Log("Loading MainScene scene...", LogsCategory::LoadingProcess);
    auto operation = engine::SceneManager::LoadSceneAsync(Constants::MainSceneName, engine::LoadSceneMode::Additive);
    while (true) {
        if (operation->isDone()) {
            targetProgressBarValue = 1.0f;
            // Leaves the caller one frame with the target at 1 before the routine ends.
            co_await engine::NextFrame{};
            co_return;
        }
        targetProgressBarValue = operation->progress();
        co_await engine::NextFrame{};
    }
}

float SmoothProgress(float current, float target, float unscaledDeltaTime) {
    // A 0.05 s frame gives 0.3, so 0 moves to 0.3 of a target of 1; a 0.2 s frame clamps to 1 and
    // lands on it.
    return current + (target - current) * engine::math::Clamp01(unscaledDeltaTime * 6.0f);
}

}  // namespace game
