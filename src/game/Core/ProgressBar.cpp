/*
 * Turns a progress value into a slider position and a percentage label, either of which may be
 * absent.
 */
#include "game/Core/ProgressBar.h"

#include <cmath>

#include "engine/core/Math.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace game {

void ProgressBar::SetFillLimits(float newMinFill, float newMaxFill) {
    minFill = newMinFill;
    maxFill = newMaxFill;
}

std::string ProgressBar::PercentLabel(float value) {
    // nearbyint rounds half to even in the default rounding mode.
    const int percent = static_cast<int>(std::nearbyint(value * 100.0f));
    return std::to_string(percent) + "%";
}

void ProgressBar::UpdateProgress(float value) {
    // With limits 0.1 and 0.9, a value of 0.5 sets 0.5, and 1.5 stops at 0.9 while the label reads
    // "150%".
    if (engine::Slider* s = slider.Get()) s->SetValue(minFill + engine::math::Clamp01(value) * (maxFill - minFill));
    if (engine::Text* t = text.Get()) t->text = PercentLabel(value);
}

}  // namespace game
