#pragma once

namespace engine {

class RectTransform;

// The sizes a layout group reads from a child, combined from its layout sources (texts, nested
// layout groups, LayoutElement). Axis 0 is horizontal, 1 vertical. Without any opinion the min
// and preferred sizes are 0 and the flexible size is 0.
class LayoutUtility {
public:
    static float GetMinSize(const RectTransform& rect, int axis);
    // Never smaller than the min size.
    static float GetPreferredSize(const RectTransform& rect, int axis);
    static float GetFlexibleSize(const RectTransform& rect, int axis);
    // All three at once (what a layout group reads per child).
    static void GetSizes(const RectTransform& rect, int axis, float& min, float& preferred, float& flexible);
    static bool IgnoresLayout(const RectTransform& rect);
};

}  // namespace engine
