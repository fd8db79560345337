#pragma once

#include <climits>

namespace game {

// a + b held at INT_MAX (or INT_MIN) instead of wrapping round: a saved counter or balance at the
// limit stays there rather than turning negative.
constexpr int SaturatingAdd(int a, int b) {
    if (b > 0 && a > INT_MAX - b) return INT_MAX;
    if (b < 0 && a < INT_MIN - b) return INT_MIN;
    return a + b;
}

// a - b held the same way (a negative cost credits).
constexpr int SaturatingSubtract(int a, int b) {
    if (b < 0 && a > INT_MAX + b) return INT_MAX;
    if (b > 0 && a < INT_MIN + b) return INT_MIN;
    return a - b;
}

}  // namespace game
