#pragma once

#include "engine/core/Object.h"
#include "engine/tween/Gradient.h"
#include "game/Views/UI/ReferenceWarnings.h"
#include "ioc/View.h"

namespace engine {
class Image;
class Slider;
class Text;
}  // namespace engine

namespace game {

// The HUD's level timer: minutes and seconds left, and a bar whose fill colour follows the
// fraction left.
class TimerView final : public ioc::View {
public:
    // The bar's fill image, coloured from colorProgressBar.
    engine::Handle<engine::Image> fillImage;
    // Range 0 to 1: the fraction of the run left.
    engine::Handle<engine::Slider> progressBar;
    engine::Handle<engine::Text> timeText;
    // Colour of the fill over the fraction left.
    engine::Gradient colorProgressBar;

    // "m:ss" of the whole seconds left (truncated toward zero).
    void UpdateTime(float time);
    // The slider at `value`, the fill in the gradient's colour there.
    void UpdateProgressBar(float value);

private:
    ReferenceWarnings references{"TimerView"};
};

}  // namespace game
