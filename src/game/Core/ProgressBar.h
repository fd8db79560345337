#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Slider;
class Text;
}  // namespace engine

namespace game {

// The loading bar: a slider for the fill and a label with the percentage.
class ProgressBar : public engine::Component {
public:
    engine::Handle<engine::Slider> slider;
    engine::Handle<engine::Text> text;
    // Slider values that stand for 0 % and 100 %.
    float minFill = 0.0f;
    float maxFill = 1.0f;

    void SetFillLimits(float newMinFill, float newMaxFill);
    // The slider shows the value clamped to 0..1; the label shows the unclamped value as a whole
    // percentage, rounded half to even ("12%" for 0.125, "-20%" for -0.2).
    void UpdateProgress(float value);

    static std::string PercentLabel(float value);
};

}  // namespace game
