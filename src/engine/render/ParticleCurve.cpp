/*
 * Evaluates a piecewise linear curve whose keys stay sorted by time: construction sorts them,
 * AddKey inserts at the right place, and the binary search in Evaluate relies on that order.
 */
#include "engine/render/ParticleCurve.h"

#include <algorithm>

namespace engine {

ParticleCurve::ParticleCurve(std::initializer_list<Key> keys) : keys_(keys) {
    std::stable_sort(keys_.begin(), keys_.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

void ParticleCurve::AddKey(float time, float value) {
    auto it = std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const Key& k) { return t < k.time; });
    keys_.insert(it, Key{time, value});
}

float ParticleCurve::Evaluate(float t) const {
    if (keys_.empty()) return 1.0f;
    if (t <= keys_.front().time) return keys_.front().value;
    if (t >= keys_.back().time) return keys_.back().value;
    // With t strictly between the first and last times here, hi is neither begin nor end, so hi -
    // 1 is valid.
    auto hi = std::upper_bound(keys_.begin(), keys_.end(), t, [](float v, const Key& k) { return v < k.time; });
    auto lo = hi - 1;
    float span = hi->time - lo->time;
    float f = span > 0.0f ? (t - lo->time) / span : 1.0f;
    return lo->value + (hi->value - lo->value) * f;
}

}  // namespace engine
