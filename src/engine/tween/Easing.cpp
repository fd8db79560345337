/*
 * Maps linear progress to eased progress and converts eases to and from their names. Evaluate
 * clamps t and picks a formula by ease; the power and bounce families share helpers, and the
 * elastic ones share ElasticShift. An Out ease is its In ease turned round, 1 - In(1 - t), and an
 * InOut ease squeezes the two into half the time and half the height, meeting at 0.5. The name
 * functions use the enum value as an index into one table.
 */
#include "engine/tween/Easing.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/Math.h"

namespace engine {

namespace {

constexpr float kPi = math::kPi;

// Must follow the order of Ease, since the enum value is the index. The assertion below checks the
// number of names but not their order.
constexpr std::array<const char*, 31> kNames = {
    "Linear",    "InSine",     "OutSine",     "InOutSine",    "InQuad",    "OutQuad",    "InOutQuad",
    "InCubic",   "OutCubic",   "InOutCubic",  "InQuart",      "OutQuart",  "InOutQuart", "InQuint",
    "OutQuint",  "InOutQuint", "InExpo",      "OutExpo",      "InOutExpo", "InCirc",     "OutCirc",
    "InOutCirc", "InElastic",  "OutElastic",  "InOutElastic", "InBack",    "OutBack",    "InOutBack",
    "InBounce",  "OutBounce",  "InOutBounce",
};
static_assert(kNames.size() == static_cast<size_t>(Ease::InOutBounce) + 1, "one name per ease");

// Four arcs of the same parabola, cut at 1/d, 2/d and 2.5/d. As n equals d * d, the first reaches
// exactly 1 at 1/d, and the added constants make the others start and end at 1 too: at 2/d the
// second gives 0.25 + 0.75.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        // Now measured from the lowest point of this arc, where the result is 0.75.
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// Returns the phase shift of an elastic ease and settles the amplitude it really uses.
float ElasticShift(float& amplitude, float period) {
    // Below 1 the asin would get an argument above 1 and return NaN. A quarter period is what the
    // formula below gives for an amplitude of 1.
    if (amplitude < 1.0f) {
        amplitude = 1.0f;
        return period / 4.0f;
    }
    // Chosen so that amplitude * sin(2 * pi * shift / period) is 1, which lets the wave meet 0 or
    // 1 at its strong end. An amplitude of 2 gives a twelfth of the period.
    return period / (2.0f * kPi) * std::asin(1.0f / amplitude);
}

float InPow(float t, int n) {
    float r = t;
    for (int i = 1; i < n; ++i) r *= t;
    return r;
}
float OutPow(float t, int n) {
    return 1.0f - InPow(1.0f - t, n);
}
// For n = 2, t = 0.25 gives 0.5 * 0.5 / 2 = 0.125 and t = 0.75 gives 1 - 0.125 = 0.875.
float InOutPow(float t, int n) {
    if (t < 0.5f) return InPow(2.0f * t, n) / 2.0f;
    return 1.0f - InPow(2.0f - 2.0f * t, n) / 2.0f;
}

}  // namespace

const char* ToString(Ease ease) {
    auto i = static_cast<size_t>(ease);
    // A value outside the enum gets the name of the ease that Evaluate falls back to for it.
    return i < kNames.size() ? kNames[i] : "Linear";
}

std::optional<Ease> ParseEase(std::string_view name) {
    for (size_t i = 0; i < kNames.size(); ++i) {
        if (name == kNames[i]) return static_cast<Ease>(i);
    }
    return std::nullopt;
}

// An unknown name returns false and leaves `out` alone.
bool Parse(std::string_view name, Ease& out) {
    const std::optional<Ease> ease = ParseEase(name);
    if (ease) out = *ease;
    return ease.has_value();
}

float Easing::Evaluate(Ease ease, float t, const EaseParams& params) {
    // Besides fixing the ends, this keeps the square roots of the Circ eases real: t = 1.5 would
    // ask for the root of 1 - 2.25.
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.0f - std::cos(t * kPi / 2.0f);
        case Ease::OutSine:
            return std::sin(t * kPi / 2.0f);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1.0f) / 2.0f;
        case Ease::InQuad:
            return InPow(t, 2);
        case Ease::OutQuad:
            return OutPow(t, 2);
        case Ease::InOutQuad:
            return InOutPow(t, 2);
        case Ease::InCubic:
            return InPow(t, 3);
        case Ease::OutCubic:
            return OutPow(t, 3);
        case Ease::InOutCubic:
            return InOutPow(t, 3);
        case Ease::InQuart:
            return InPow(t, 4);
        case Ease::OutQuart:
            return OutPow(t, 4);
        case Ease::InOutQuart:
            return InOutPow(t, 4);
        case Ease::InQuint:
            return InPow(t, 5);
        case Ease::OutQuint:
            return OutPow(t, 5);
        case Ease::InOutQuint:
            return InOutPow(t, 5);
        case Ease::InExpo:
            // The power is still 2^-10, about 0.001, at t = 0, so the start is set to exactly 0.
            // OutExpo needs the same at its end.
            return t <= 0.0f ? 0.0f : std::exp2(10.0f * t - 10.0f);
        case Ease::OutExpo:
            return t >= 1.0f ? 1.0f : 1.0f - std::exp2(-10.0f * t);
        case Ease::InOutExpo:
            if (t <= 0.0f) return 0.0f;
            if (t >= 1.0f) return 1.0f;
            return t < 0.5f ? std::exp2(20.0f * t - 10.0f) / 2.0f
                            : (2.0f - std::exp2(-20.0f * t + 10.0f)) / 2.0f;
        case Ease::InCirc:
            return 1.0f - std::sqrt(1.0f - t * t);
        case Ease::OutCirc:
            return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
        case Ease::InOutCirc:
            return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) / 2.0f
                            : (std::sqrt(1.0f - (2.0f - 2.0f * t) * (2.0f - 2.0f * t)) + 1.0f) / 2.0f;
        case Ease::InElastic: {
            // The formula leaves a small remainder at the far end of the wave, so both ends are
            // returned directly.
            if (t <= 0.0f || t >= 1.0f) return t;
            float p = params.period > 0.0f ? params.period : 0.3f;
            // A copy, because ElasticShift raises a small amplitude in place and the wave must use
            // the raised one.
            float a = params.amplitude;
            float s = ElasticShift(a, p);
            float u = t - 1.0f;
            return -(a * std::exp2(10.0f * u) * std::sin((u - s) * 2.0f * kPi / p));
        }
        case Ease::OutElastic: {
            if (t <= 0.0f || t >= 1.0f) return t;
            float p = params.period > 0.0f ? params.period : 0.3f;
            float a = params.amplitude;
            float s = ElasticShift(a, p);
            return a * std::exp2(-10.0f * t) * std::sin((t - s) * 2.0f * kPi / p) + 1.0f;
        }
        case Ease::InOutElastic: {
            if (t <= 0.0f || t >= 1.0f) return t;
            float p = params.period > 0.0f ? params.period : 0.45f;
            float a = params.amplitude;
            float s = ElasticShift(a, p);
            // Runs from -1 to 1: the wave grows up to the middle and dies away after it. At u = 0
            // its sine times the amplitude is -1, so both branches give 0.5.
            float u = 2.0f * t - 1.0f;
            float wave = std::sin((u - s) * 2.0f * kPi / p);
            if (u < 0.0f) return -0.5f * a * std::exp2(10.0f * u) * wave;
            return 0.5f * a * std::exp2(-10.0f * u) * wave + 1.0f;
        }
        case Ease::InBack: {
            float s = params.overshoot;
            // Negative until t reaches s / (s + 1), about 0.63 with the default overshoot; this is
            // the pull back.
            return t * t * ((s + 1.0f) * t - s);
        }
        case Ease::OutBack: {
            float s = params.overshoot;
            float u = t - 1.0f;
            return u * u * ((s + 1.0f) * u + s) + 1.0f;
        }
        case Ease::InOutBack: {
            float s = params.overshoot * 1.525f;
            if (t < 0.5f) {
                float u = 2.0f * t;
                return u * u * ((s + 1.0f) * u - s) / 2.0f;
            }
            // Runs from -1 to 0 in the second half. At -1 the result is (-1 + 2) / 2 = 0.5, where
            // the first half ends.
            float u = 2.0f * t - 2.0f;
            return (u * u * ((s + 1.0f) * u + s) + 2.0f) / 2.0f;
        }
        case Ease::InBounce:
            return 1.0f - OutBounce(1.0f - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            // The first half plays InBounce and the second OutBounce, both at double speed and
            // half height.
            return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f
                            : (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
    }
    // Reached only by a value outside the enum, which is treated as linear.
    return t;
}

}  // namespace engine
