/*
 * Starts the run: applies engine settings, begins the Startup measurement, resets the bar and
 * starts the routine that loads the main scene. Update then moves the displayed value towards the
 * target each frame.
 */
#include "game/Core/FirstInitializer.h"

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "game/Core/MainSceneLoading.h"
#include "game/Core/ProgressBar.h"
#include "game/Core/TimeMeasurement.h"

namespace game {

bool FirstInitializer::IsFirstInit = true;

void FirstInitializer::Awake() {
    // The flag is static, so a later FirstInitializer skips these settings but still measures and
    // loads.
    if (IsFirstInit) {
        engine::Tweens::SetCapacity(3000, 200);
        engine::Application::SetTargetFrameRate(60);
        engine::Application::SetNeverSleep(true);
        IsFirstInit = false;
    }
    TimeMeasurement::StartMeasure(MeasurementType::Startup);
    if (ProgressBar* bar = loadingBar.Get()) {
        bar->SetFillLimits(0.0f, 1.0f);
        bar->UpdateProgress(0.0f);
    }
    StartRoutine(LoadMainScene(targetProgressBarValue, false));
}

void FirstInitializer::Update() {
    // Unscaled time keeps the bar's movement independent of the game's time scale.
    currentDisplayValue = SmoothProgress(currentDisplayValue, targetProgressBarValue, engine::Time::unscaledDeltaTime());
    if (ProgressBar* bar = loadingBar.Get()) bar->UpdateProgress(currentDisplayValue);
}

}  // namespace game
