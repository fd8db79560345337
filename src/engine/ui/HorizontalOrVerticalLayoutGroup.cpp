/*
 * Measures and places children in a row or a column, one axis at a time. CalcAlongAxis stores each
 * child's sizes in childSizes_ and hands the totals to SetLayoutInputForAxis; SetChildrenAlongAxis
 * then places the children from both. Measuring an axis therefore has to come before placing it.
 * The isVertical flag tells whether the axis runs along the stack, where sizes add up, or across
 * it, where the largest child decides.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/core/Math.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void HorizontalOrVerticalLayoutGroup::AppendLayoutSettings(std::vector<uint32_t>& out) const {
    LayoutGroup::AppendLayoutSettings(out);
    out.push_back(math::FloatBits(spacing));
    // Each flag has its own bit, so every combination gives a different number: force expand width
    // with control width alone is 1 + 4 = 5.
    out.push_back((childForceExpandWidth ? 1u : 0u) | (childForceExpandHeight ? 2u : 0u) |
                  (childControlWidth ? 4u : 0u) | (childControlHeight ? 8u : 0u) | (reverseArrangement ? 16u : 0u));
}

void HorizontalOrVerticalLayoutGroup::GetChildSizes(const RectTransform& child, int axis, bool controlSize,
                                                    bool forceExpand, float& min, float& preferred,
                                                    float& flexible) const {
    // An uncontrolled child reports its current size as both min and preferred, so interpolating
    // between them cannot change it.
    if (!controlSize) {
        const Rect r = child.rect();
        min = axis == 0 ? r.width : r.height;
        preferred = min;
        flexible = 0.0f;
    } else {
        LayoutUtility::GetSizes(child, axis, min, preferred, flexible);
    }
    // Raises 0 to 1 but leaves a larger weight such as 3 alone.
    if (forceExpand) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    const float combinedPadding = static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
    const bool controlSize = axis == 0 ? childControlWidth : childControlHeight;
    const bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    // True for a row's height and a column's width.
    const bool alongOtherAxis = isVertical ^ (axis == 1);

    float totalMin = combinedPadding;
    float totalPreferred = combinedPadding;
    float totalFlexible = 0.0f;
    auto& sizes = childSizes_[axis];
    sizes.resize(rectChildren_.size());
    for (size_t i = 0; i < rectChildren_.size(); ++i) {
        float min = 0.0f, preferred = 0.0f, flexible = 0.0f;
        GetChildSizes(*rectChildren_[i], axis, controlSize, forceExpand, min, preferred, flexible);
        sizes[i] = {min, preferred, flexible};
        if (alongOtherAxis) {
            totalMin = std::max(min + combinedPadding, totalMin);
            totalPreferred = std::max(preferred + combinedPadding, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            totalMin += min + spacing;
            totalPreferred += preferred + spacing;
            totalFlexible += flexible;
        }
    }
    // The loop added spacing after every child, one gap too many: three children of 50 with
    // spacing 10 give 180, corrected to 170. An empty group added none and keeps just its padding.
    if (!alongOtherAxis && !rectChildren_.empty()) {
        totalMin -= spacing;
        totalPreferred -= spacing;
    }
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    const Rect own = rectTransform().rect();
    const float size = axis == 0 ? own.width : own.height;
    const bool controlSize = axis == 0 ? childControlWidth : childControlHeight;
    const float alignmentOnAxis = GetAlignmentOnAxis(axis);
    const bool alongOtherAxis = isVertical ^ (axis == 1);
    const float combinedPadding = static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
    const size_t count = rectChildren_.size();
    // Only a different child count triggers measuring here; a resized child is noticed only if
    // CalcAlongAxis has run again.
    if (childSizes_[axis].size() != count) CalcAlongAxis(axis, isVertical);
    const auto& sizes = childSizes_[axis];
    // Children and sizes go through the same mapping, so each child keeps its own sizes when
    // reversed.
    auto index = [&](size_t i) { return reverseArrangement ? count - 1 - i : i; };
    auto childAt = [&](size_t i) -> RectTransform& { return *rectChildren_[index(i)]; };

    if (alongOtherAxis) {
        const float innerSize = size - combinedPadding;
        for (size_t i = 0; i < count; ++i) {
            RectTransform& child = childAt(i);
            const auto [min, preferred, flexible] = sizes[index(i)];
            // With an inner size of 100, min 20 and preferred 60, the child gets 60, or 100 if
            // flexible. A min above the inner size wins and overflows. The max with min keeps the
            // upper bound valid for std::clamp.
            const float required =
                std::clamp(innerSize, min, flexible > 0.0f ? std::max(min, size) : preferred);
            const float start = GetStartOffset(axis, required, size);
            if (controlSize) {
                SetChildAlongAxis(child, axis, start, required);
            } else {
                const Rect r = child.rect();
                const float offsetInCell = (required - (axis == 0 ? r.width : r.height)) * alignmentOnAxis;
                SetChildAlongAxis(child, axis, start + offsetInCell);
            }
        }
        return;
    }

    float pos = static_cast<float>(axis == 0 ? padding.left : padding.top);
    float itemFlexibleMultiplier = 0.0f;
    const float totalMin = axis == 0 ? minWidth() : minHeight();
    const float totalPreferred = axis == 0 ? preferredWidth() : preferredHeight();
    const float totalFlexible = axis == 0 ? flexibleWidth() : flexibleHeight();
    const float surplus = size - totalPreferred;
    // Room beyond the preferred total either shifts the whole block by alignment or is shared by
    // weight: 100 spare over a total flexible of 2 gives 50 per unit.
    if (surplus > 0.0f) {
        if (totalFlexible == 0.0f) {
            pos = GetStartOffset(axis, totalPreferred - combinedPadding, size);
        } else {
            itemFlexibleMultiplier = surplus / totalFlexible;
        }
    }
    float minMaxLerp = 0.0f;
    // Totals of 100 and 200 in a size of 150 give 0.5, so each child lands halfway between min and
    // preferred. Below the min total it stays 0 and children overflow. Equal totals would divide
    // by zero.
    if (totalMin != totalPreferred)
        minMaxLerp = math::Clamp01((size - totalMin) / (totalPreferred - totalMin));

    for (size_t i = 0; i < count; ++i) {
        RectTransform& child = childAt(i);
        const auto [min, preferred, flexible] = sizes[index(i)];
        const float childSize =
            math::LerpUnclamped(min, preferred, minMaxLerp) + flexible * itemFlexibleMultiplier;
        if (controlSize) {
            SetChildAlongAxis(child, axis, pos, childSize);
        } else {
            // The child keeps its size and is aligned inside its cell: 60 in a cell of 100 at 0.5
            // moves by 20.
            const Rect r = child.rect();
            const float offsetInCell = (childSize - (axis == 0 ? r.width : r.height)) * alignmentOnAxis;
            SetChildAlongAxis(child, axis, pos + offsetInCell);
        }
        // Advances by the cell, not by the child's own size, so uncontrolled children still spread
        // out.
        pos += childSize + spacing;
    }
}

}  // namespace engine
