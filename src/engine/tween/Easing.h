#pragma once

#include <optional>
#include <string_view>

namespace engine {

// The standard Penner easing set. Tweens default to OutQuad, sequences to Linear.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

const char* ToString(Ease ease);
// Exact, case-sensitive names as ToString writes them.
std::optional<Ease> ParseEase(std::string_view name);
// The form template readers look up (an easing field is written by name).
bool Parse(std::string_view name, Ease& out);

// Shape parameters of the eases that have them.
struct EaseParams {
    // Back eases: how far they pull back before (or shoot past) the end.
    float overshoot = 1.70158f;
    // Elastic eases: peak height (values below 1 are taken as 1) and oscillation period, as a
    // fraction of the duration; a period of 0 means the usual one (0.3, or 0.45 for InOutElastic).
    float amplitude = 1.0f;
    float period = 0.0f;
};

class Easing {
public:
    // Eased progress for t in [0, 1]: 0 at t = 0 and 1 at t = 1; Back and Elastic leave [0, 1] in
    // between. t outside [0, 1] is clamped.
    static float Evaluate(Ease ease, float t, const EaseParams& params = {});
};

}  // namespace engine
