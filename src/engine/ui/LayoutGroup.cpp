#include "engine/ui/LayoutGroup.h"

#include <cassert>

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

void CollectGroups(const RectTransform& rt, std::vector<LayoutGroup*>& out) {
    LayoutGroup* g = rt.uiParts().layoutGroup;
    if (g && g->enabled()) out.push_back(g);
    for (Transform* child : rt.children()) {
        if (!child->gameObject().activeSelf()) continue;
        if (const RectTransform* crt = RectTransform::Cast(child)) CollectGroups(*crt, out);
    }
}

}  // namespace

LayoutGroup::~LayoutGroup() = default;

RectTransform& LayoutGroup::rectTransform() const {
    auto* rt = RectTransform::Cast(&transform());
    assert(rt && "a layout group needs a RectTransform");
    return *rt;
}

void LayoutGroup::CalculateLayoutInputHorizontal() {
    rectChildren_.clear();
    const RectTransform* rt = RectTransform::Cast(&transform());
    if (!rt) return;
    for (Transform* child : rt->children()) {
        if (!child->gameObject().activeSelf()) continue;
        RectTransform* crt = RectTransform::Cast(child);
        if (crt && !LayoutUtility::IgnoresLayout(*crt)) rectChildren_.push_back(crt);
    }
}

float LayoutGroup::GetAlignmentOnAxis(int axis) const {
    return axis == 0 ? HorizontalAlignment(childAlignment) : VerticalAlignmentFromTop(childAlignment);
}

float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding, float availableSpace) const {
    const float required = requiredSpaceWithoutPadding +
                           static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
    const float surplus = availableSpace - required;
    return static_cast<float>(axis == 0 ? padding.left : padding.top) + surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos) {
    const Rect r = child.rect();
    SetChildAlongAxis(child, axis, pos, axis == 0 ? r.width : r.height);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) {
    child.SetInsetAndSizeFromParentEdge(axis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top, pos,
                                        size);
}

void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis) {
    totalMin_[axis] = totalMin;
    totalPreferred_[axis] = totalPreferred;
    totalFlexible_[axis] = totalFlexible;
}

void LayoutGroup::RunLayout(const std::vector<LayoutGroup*>& groups) {
    RectTransform::PassScope pass;
    // Sizes flow up (children first), placements flow down; widths before heights, since a
    // wrapped text's height depends on its width.
    for (auto it = groups.rbegin(); it != groups.rend(); ++it) (*it)->CalculateLayoutInputHorizontal();
    for (LayoutGroup* g : groups) g->SetLayoutHorizontal();
    for (auto it = groups.rbegin(); it != groups.rend(); ++it) (*it)->CalculateLayoutInputVertical();
    for (LayoutGroup* g : groups) g->SetLayoutVertical();
}

void LayoutGroup::LayoutNow() {
    auto* rt = gameObject().transformAs<RectTransform>();
    if (!rt || !isActiveAndEnabled()) return;
    std::vector<LayoutGroup*> groups;
    CollectGroups(*rt, groups);
    RunLayout(groups);
}

}  // namespace engine
