#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/Gradient.h"
#include "engine/tween/Tween.h"

namespace engine {
class Image;
class Slider;
}  // namespace engine

namespace game {

// A health-style bar: the fill takes the gradient's colour at its value, with an optional punch.
class SpriteHitpointsBar final : public engine::Component {
public:
    engine::Handle<engine::Image> progressImage;
    engine::Handle<engine::Slider> slider;
    engine::Gradient stagesGradient;
    float animationStrength = 0.0f;
    float animationDuration = 0.0f;

    // `progress` is clamped to [0, 1].
    void SetProgress(float progress, bool animate);
};

void RegisterSpriteHitpointsBar();

}  // namespace game
