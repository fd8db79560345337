#pragma once

#include <vector>

#include "engine/ui/LayoutGroup.h"

namespace engine {

class RectTransform;

// Shared logic of the horizontal and vertical groups: children in a row (or column) with
// `spacing` between them, inside `padding`.
//
// Along the row: with controlled sizes each child gets between its min and preferred size
// (interpolated by how much room there is), plus a share of the surplus by flexible size; with
// force expand every child counts as flexible (at least 1). When nothing is flexible the row is
// placed by childAlignment. Across the row: a controlled child fills the inner height (up to its
// preferred size unless flexible); each child is aligned in the inner space by childAlignment.
// Uncontrolled children keep their own size.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0.0f;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;
    bool childControlWidth = true;
    bool childControlHeight = true;
    // Lays the children out last to first.
    bool reverseArrangement = false;

protected:
    void AppendLayoutSettings(std::vector<uint32_t>& out) const override;
    void CalcAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);

private:
    struct ChildSizes {
        float min = 0.0f;
        float preferred = 0.0f;
        float flexible = 0.0f;
    };
    // Per axis, in rectChildren_ order: read once by CalcAlongAxis, used again to place.
    std::vector<ChildSizes> childSizes_[2];

    void GetChildSizes(const RectTransform& child, int axis, bool controlSize, bool forceExpand, float& min,
                       float& preferred, float& flexible) const;
};

}  // namespace engine
