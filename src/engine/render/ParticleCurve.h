#pragma once

#include <initializer_list>
#include <vector>

namespace engine {

// A value over normalised time 0..1 through keys joined by straight lines; constant before the
// first key and after the last. Used by particle modules (size over lifetime).
class ParticleCurve {
public:
    struct Key {
        float time = 0.0f;
        float value = 0.0f;
    };

    ParticleCurve() = default;
    // A constant curve.
    explicit ParticleCurve(float constant) : keys_{{0.0f, constant}} {}
    // Keys in any order; they are sorted by time.
    ParticleCurve(std::initializer_list<Key> keys);
    static ParticleCurve Linear(float from, float to) { return ParticleCurve({{0.0f, from}, {1.0f, to}}); }

    // 1 for a curve without keys.
    float Evaluate(float t) const;
    void AddKey(float time, float value);
    const std::vector<Key>& keys() const { return keys_; }

private:
    std::vector<Key> keys_;
};

}  // namespace engine
