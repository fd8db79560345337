#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

class RectTransform;

// Inner margins of a layout group, in canvas units.
struct RectOffset {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
    int horizontal() const { return left + right; }
    int vertical() const { return top + bottom; }
};

// Base of the layout groups: places the active child rects of its object (those without
// LayoutElement::ignoreLayout), driving their anchors, positions and, when it controls them,
// their sizes. Its own min/preferred/flexible sizes are those its children add up to, so groups
// nest. The canvas runs every group each frame; LayoutNow() runs one subtree at once.
class LayoutGroup : public Component, public ILayoutElement {
public:
    LayoutGroup() = default;
    ~LayoutGroup() override;

    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    bool WantsUpdates() const override { return false; }

    // ILayoutElement: the totals of the last CalculateLayoutInput pass.
    void CalculateLayoutInputHorizontal() override;
    float minWidth() const override { return totalMin_.x; }
    float preferredWidth() const override { return totalPreferred_.x; }
    float flexibleWidth() const override { return totalFlexible_.x; }
    float minHeight() const override { return totalMin_.y; }
    float preferredHeight() const override { return totalPreferred_.y; }
    float flexibleHeight() const override { return totalFlexible_.y; }
    bool layoutActive() const override { return enabled() && !IsDestroying(); }

    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;

    // Lays out this group and the groups below it now.
    void LayoutNow();
    // Runs the four layout passes over groups given parents first (pre-order).
    static void RunLayout(const std::vector<LayoutGroup*>& groupsParentsFirst);

    // The children laid out by the last CalculateLayoutInputHorizontal, in hierarchy order.
    const std::vector<RectTransform*>& rectChildren() const { return rectChildren_; }

protected:
    RectTransform& rectTransform() const;
    float GetAlignmentOnAxis(int axis) const;
    // Offset from the start edge (left, or top) that aligns content of the given size in
    // `availableSpace` (the group's own size along the axis).
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding, float availableSpace) const;
    // Places `child` `pos` units from the left (axis 0) or top (axis 1) edge, keeping its size.
    static void SetChildAlongAxis(RectTransform& child, int axis, float pos);
    static void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size);
    void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis);

    std::vector<RectTransform*> rectChildren_;

private:
    glm::vec2 totalMin_{0.0f};
    glm::vec2 totalPreferred_{0.0f};
    glm::vec2 totalFlexible_{0.0f};
};

}  // namespace engine
