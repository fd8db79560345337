/*
 * Draws a progress value as a fill colour and a slider position, and can punch the bar's scale.
 * SetProgress does all the work and skips whichever of the image or slider is not set.
 */
#include "game/Views/UI/SpriteHitpointsBar.h"

#include <algorithm>

#include <glm/vec3.hpp>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "engine/tween/CurveJson.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"

namespace game {

void RegisterSpriteHitpointsBar() {
    engine::ComponentRegistry::Register<SpriteHitpointsBar>("SpriteHitpointsBar")
        .Field("progressImage", &SpriteHitpointsBar::progressImage)
        .Field("slider", &SpriteHitpointsBar::slider)
        .Field("stagesGradient", &SpriteHitpointsBar::stagesGradient)
        .Field("animationStrength", &SpriteHitpointsBar::animationStrength)
        .Field("animationDuration", &SpriteHitpointsBar::animationDuration);
}

void SpriteHitpointsBar::SetProgress(float progress, bool animate) {
    // An input of 1.3 becomes 1 and -0.2 becomes 0, so the gradient and the slider receive the
    // same bounded value.
    progress = std::clamp(progress, 0.0f, 1.0f);
    if (progressImage) progressImage->color = stagesGradient.Evaluate(progress);
    if (slider) slider->SetValue(progress);
    if (!animate) return;
    engine::Transform* bar = &transform();
    // Rewinding before killing restores the scale, so rapid hits do not build on a half-finished
    // punch. A strength of 2 gives a punch of 0.2 on each axis.
    engine::Tweens::Rewind(bar);
    engine::Tweens::Kill(bar);
    // Transform tweens are linked to their object: a destroyed bar takes its punch with it.
    engine::PunchScale(*bar, glm::vec3(1.0f) * animationStrength / 10.0f, animationDuration, 6, 1.0f);
}

}  // namespace game
