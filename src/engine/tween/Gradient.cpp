/*
 * Samples a colour and an alpha from two independent key lists and joins them into one vec4.
 * SetKeys passes both lists through Prepare, which sorts and shortens them, and Sample relies on
 * that order for its binary search. The lists may differ in length and times.
 */
#include "engine/tween/Gradient.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/Log.h"

namespace engine {

namespace {

// Shared by colour and alpha keys: both are (value, time) lists sorted by time.
template <class Key, class Value>
Value Sample(const std::vector<Key>& keys, float time, GradientMode mode, Value (*value)(const Key&),
             Value fallback) {
    if (keys.empty()) return fallback;
    if (time <= keys.front().time) return value(keys.front());
    if (time >= keys.back().time) return value(keys.back());
    auto right =
        std::lower_bound(keys.begin(), keys.end(), time, [](const Key& k, float t) { return k.time < t; });
    // Fixed takes the key at or after the time, not the one before: with keys at 0 and 0.5, time
    // 0.2 gives the value of the key at 0.5.
    if (mode == GradientMode::Fixed || right->time == time) return value(*right);
    const Key& left = *(right - 1);
    float span = right->time - left.time;
    float s = span > 0.0f ? (time - left.time) / span : 1.0f;
    // With alpha 1 at 0 and 0 at 0.5, time 0.2 gives s = 0.4 and an alpha of 0.6.
    return value(left) + (value(*right) - value(left)) * s;
}

glm::vec3 ColorOf(const GradientColorKey& k) {
    return k.color;
}
float AlphaOf(const GradientAlphaKey& k) {
    return k.alpha;
}

template <class Key>
void Prepare(std::vector<Key>& keys, const char* kind) {
    // Sorting comes before the cut, so the surplus keys dropped are the latest in time, whatever
    // order they were given in.
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
    if (keys.size() > static_cast<size_t>(Gradient::kMaxKeys)) {
        Log::Warning(fmt::format("Gradient: {} {} keys given, only the first {} by time are kept",
                                 keys.size(), kind, Gradient::kMaxKeys));
        keys.resize(static_cast<size_t>(Gradient::kMaxKeys));
    }
}

}  // namespace

Gradient::Gradient()
    : colorKeys_{{glm::vec3(1.0f), 0.0f}, {glm::vec3(1.0f), 1.0f}}, alphaKeys_{{1.0f, 0.0f}, {1.0f, 1.0f}} {}

Gradient::Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys) {
    SetKeys(std::move(colorKeys), std::move(alphaKeys));
}

glm::vec4 Gradient::Evaluate(float time) const {
    // An empty list falls back to white here and to opaque below, without affecting the other
    // list.
    glm::vec3 rgb = Sample(colorKeys_, time, mode, &ColorOf, glm::vec3(1.0f));
    float a = Sample(alphaKeys_, time, mode, &AlphaOf, 1.0f);
    return {rgb, a};
}

void Gradient::SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys) {
    Prepare(colorKeys, "colour");
    Prepare(alphaKeys, "alpha");
    colorKeys_ = std::move(colorKeys);
    alphaKeys_ = std::move(alphaKeys);
}

}  // namespace engine
