#pragma once

#include "engine/core/Routine.h"

namespace game {

// The routine both start-up objects run: after 0.1 s of real time, load "MainScene" additively
// and feed its progress to `targetProgressBarValue` once per frame (1 when done, then one more
// frame). With `announce`, logs "Loading MainScene scene..." before the load starts.
// `targetProgressBarValue` belongs to the component that runs the routine on its own object.
engine::Routine LoadMainScene(float& targetProgressBarValue, bool announce);

// The per-frame smoothing of the bar: moves `current` towards `target` by the fraction
// clamp(unscaled frame time × 6, 0, 1) of the difference.
float SmoothProgress(float current, float target, float unscaledDeltaTime);

}  // namespace game
