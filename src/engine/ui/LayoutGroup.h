#pragma once

#include <cstdint>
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
// nest. The canvas lays out only where something that feeds layout changed (see
// RunWhereChanged); LayoutNow() runs one subtree at once, changed or not.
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
    // Lays out, of a tree's groups in pre-order, those whose inputs changed since they were last
    // laid out (own size and settings; each laid-out child's presence, order, anchors, pivot, size,
    // position and layout sizes), with every group above them and below them; then any group whose
    // inputs that layout changed, and so on. `above[i]` is the index of the nearest group above
    // group i (-1 for none), `end[i]` one past the last group below it. A group that was laid out
    // is looked at again the next time: when its own placements changed its inputs, it runs once
    // more, so layouts that take more than one pass still settle as they did when all ran always.
    // `everything` lays out all of them (the canvas was resized or rescaled).
    static void RunWhereChanged(const std::vector<LayoutGroup*>& groups, const std::vector<int>& above,
                                const std::vector<int>& end, bool everything = false);
    // How many times this group has been laid out (tests and benchmarks read it).
    uint64_t layoutCount() const { return layoutCount_; }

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
    // Appends this group's own settings that drive its layout (as raw bits), for the change check.
    virtual void AppendLayoutSettings(std::vector<uint32_t>& out) const;

    std::vector<RectTransform*> rectChildren_;

private:
    // Everything the layout reads, as raw bits: equal bits, equal layout.
    void ReadInputs(std::vector<uint32_t>& out) const;

    std::vector<uint32_t> inputs_;  // as read before the last layout
    bool inputsKnown_ = false;
    uint64_t layoutCount_ = 0;
    glm::vec2 totalMin_{0.0f};
    glm::vec2 totalPreferred_{0.0f};
    glm::vec2 totalFlexible_{0.0f};
};

}  // namespace engine
