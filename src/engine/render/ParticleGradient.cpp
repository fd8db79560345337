/*
 * Samples colour and alpha as two independent key tracks: the constructors sort both by time, and
 * Evaluate runs the same interpolation over each and joins the results into one RGBA value.
 */
#include "engine/render/ParticleGradient.h"

#include <algorithm>

namespace engine {

namespace {
// Get picks the field to blend, so one routine serves both key types. For times 0 and 1 with
// values 2 and 4, t = 0.25 gives 2 + 2 * 0.25 = 2.5.
template <class Key, class Value, class Get>
Value Sample(const std::vector<Key>& keys, float t, Value fallback, Get get) {
    if (keys.empty()) return fallback;
    if (t <= keys.front().time) return get(keys.front());
    if (t >= keys.back().time) return get(keys.back());
    auto hi = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Key& k) { return v < k.time; });
    auto lo = hi - 1;
    float span = hi->time - lo->time;
    float f = span > 0.0f ? (t - lo->time) / span : 1.0f;
    return get(*lo) + (get(*hi) - get(*lo)) * f;
}

template <class Key>
void SortByTime(std::vector<Key>& keys) {
    // Stable, so keys sharing a time keep the order they were given in, which decides the value on
    // each side of a jump.
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}
}  // namespace

ParticleGradient::ParticleGradient(std::initializer_list<ColorKey> colors, std::initializer_list<AlphaKey> alphas)
    : ParticleGradient(std::vector<ColorKey>(colors), std::vector<AlphaKey>(alphas)) {}

ParticleGradient::ParticleGradient(std::vector<ColorKey> colors, std::vector<AlphaKey> alphas)
    : colors_(std::move(colors)), alphas_(std::move(alphas)) {
    SortByTime(colors_);
    SortByTime(alphas_);
}

ParticleGradient ParticleGradient::Between(const glm::vec4& from, const glm::vec4& to) {
    return ParticleGradient({{0.0f, glm::vec3(from)}, {1.0f, glm::vec3(to)}}, {{0.0f, from.a}, {1.0f, to.a}});
}

glm::vec4 ParticleGradient::Evaluate(float t) const {
    glm::vec3 rgb = Sample(colors_, t, glm::vec3(1.0f), [](const ColorKey& k) { return k.color; });
    float a = Sample(alphas_, t, 1.0f, [](const AlphaKey& k) { return k.alpha; });
    return {rgb, a};
}

}  // namespace engine
