#pragma once

#include <algorithm>
#include <cmath>
#include <limits>

namespace game {

struct SimpleVector2 {
    float x = 0.0f;
    float y = 0.0f;

    // Per component, relative to the larger magnitude, with a floor of eight smallest floats.
    static bool Near(float a, float b) {
        const float tolerance =
            std::max(0.000001f * std::max(std::abs(a), std::abs(b)), 8.0f * std::numeric_limits<float>::denorm_min());
        return std::abs(b - a) < tolerance;
    }
    bool Equals(const SimpleVector2& other) const { return Near(x, other.x) && Near(y, other.y); }
    friend bool operator==(const SimpleVector2& a, const SimpleVector2& b) { return a.Equals(b); }
};

}  // namespace game
