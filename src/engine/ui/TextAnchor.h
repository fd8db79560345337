#pragma once

#include <string_view>

namespace engine {

// The nine alignments of text in its rect and of children in a layout group.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// 0 for left, 0.5 for centre, 1 for right.
inline float HorizontalAlignment(TextAnchor a) {
    return static_cast<float>(static_cast<int>(a) % 3) * 0.5f;
}
// Measured from the top: 0 for upper, 0.5 for middle, 1 for lower.
inline float VerticalAlignmentFromTop(TextAnchor a) {
    return static_cast<float>(static_cast<int>(a) / 3) * 0.5f;
}

const char* ToString(TextAnchor a);
// False (and `out` untouched) for an unknown name.
bool TryParse(std::string_view name, TextAnchor& out);
// The Parse spelling that templates look for.
inline bool Parse(std::string_view name, TextAnchor& out) { return TryParse(name, out); }

}  // namespace engine
