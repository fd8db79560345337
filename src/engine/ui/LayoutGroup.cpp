/*
 * Holds what layout groups share: gathering children, aligning and placing them, and deciding
 * which groups of a tree must run. RunLayout does the four passes over a parents-first list.
 * RunWhereChanged chooses that list by flattening what each group reads into words (ReadInputs)
 * and comparing them with inputs_, the reading kept from before; LayoutNow skips the comparison
 * and runs a whole subtree. Both rely on the list being in pre-order, since the passes walk it
 * backwards to meet children before parents.
 */
#include "engine/ui/LayoutGroup.h"

#include <cassert>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// Appends a group before those below it, the order RunLayout needs. An inactive child cuts off its
// whole subtree, while a disabled group is left out but its children are still searched.
void CollectGroups(const RectTransform& rt, std::vector<LayoutGroup*>& out) {
    LayoutGroup* g = rt.uiParts().layoutGroup;
    if (g && g->enabled()) out.push_back(g);
    for (Transform* child : rt.children()) {
        if (!child->gameObject().activeSelf()) continue;
        if (const RectTransform* crt = RectTransform::Cast(child)) CollectGroups(*crt, out);
    }
}

// Bits are compared as integers, so a NaN that stays the same does not count as a change each
// time.
void Push(std::vector<uint32_t>& out, float v) {
    out.push_back(math::FloatBits(v));
}

void Push(std::vector<uint32_t>& out, glm::vec2 v) {
    Push(out, v.x);
    Push(out, v.y);
}

}  // namespace

LayoutGroup::~LayoutGroup() = default;

// An override with further settings has to append them too, or changing them will not lead to a
// layout.
void LayoutGroup::AppendLayoutSettings(std::vector<uint32_t>& out) const {
    out.push_back(static_cast<uint32_t>(padding.left));
    out.push_back(static_cast<uint32_t>(padding.right));
    out.push_back(static_cast<uint32_t>(padding.top));
    out.push_back(static_cast<uint32_t>(padding.bottom));
    out.push_back(static_cast<uint32_t>(childAlignment));
}

// Two readings are compared word for word, so whatever the layout depends on must be pushed here,
// and in a fixed order.
void LayoutGroup::ReadInputs(std::vector<uint32_t>& out) const {
    out.clear();
    AppendLayoutSettings(out);
    const RectTransform* rt = RectTransform::Cast(&transform());
    if (!rt) return;
    const Rect own = rt->rect();
    Push(out, own.width);
    Push(out, own.height);
    for (Transform* child : rt->children()) {
        if (!child->gameObject().activeSelf()) continue;
        const RectTransform* crt = RectTransform::Cast(child);
        if (!crt) continue;
        // The id makes swapping two children of equal size a change. Its 64 bits go in as two
        // words.
        const uint64_t id = crt->GetInstanceID();
        out.push_back(static_cast<uint32_t>(id));
        out.push_back(static_cast<uint32_t>(id >> 32));
        const RectTransform::UiParts& parts = crt->uiParts();
        const LayoutElement* element = parts.layoutElement;
        // Recorded as a flag instead of skipping the child, so that turning ignoreLayout on or off
        // shows up.
        out.push_back(element && element->enabled() && element->ignoreLayout ? 1u : 0u);
        // anchoredPosition() adopts a position written from outside (a tween): that counts too.
        Push(out, crt->anchorMin());
        Push(out, crt->anchorMax());
        Push(out, crt->pivot());
        Push(out, crt->sizeDelta());
        Push(out, crt->anchoredPosition());
        const Rect r = crt->rect();
        Push(out, r.width);
        Push(out, r.height);
        // Every source's own values rather than the winners LayoutUtility picks from them: the
        // same information, read in one go.
        out.push_back(static_cast<uint32_t>(parts.layoutSourceCount));
        for (int k = 0; k < parts.layoutSourceCount; ++k) {
            const ILayoutElement* source = parts.layoutSources[static_cast<size_t>(k)];
            if (!source->layoutActive()) {
                // The values of an inactive source stay out, so editing them while it is off
                // causes no layout.
                out.push_back(0u);
                continue;
            }
            out.push_back(1u);
            out.push_back(static_cast<uint32_t>(source->layoutPriority()));
            Push(out, source->minWidth());
            Push(out, source->preferredWidth());
            Push(out, source->flexibleWidth());
            Push(out, source->minHeight());
            Push(out, source->preferredHeight());
            Push(out, source->flexibleHeight());
        }
    }
}

RectTransform& LayoutGroup::rectTransform() const {
    auto* rt = RectTransform::Cast(&transform());
    assert(rt && "a layout group needs a RectTransform");
    return *rt;
}

// Finds the children but adds up no sizes; the totals arrive through SetLayoutInputForAxis. The
// list is rebuilt here and the vertical passes reuse it, so the horizontal pass has to come first.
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

// With padding 10 on both sides, content 60, space 100 and alignment 0.5, the required space is
// 80, the surplus 20 and the offset 10 + 20 × 0.5 = 20. Content that is too large makes the
// surplus negative, so centred content sticks out on both sides.
float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding, float availableSpace) const {
    const float required = requiredSpaceWithoutPadding +
                           static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
    const float surplus = availableSpace - required;
    return static_cast<float>(axis == 0 ? padding.left : padding.top) + surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos) {
    const Rect r = child.rect();
    // The inset call below takes a size as well, so the present one is read and written back.
    SetChildAlongAxis(child, axis, pos, axis == 0 ? r.width : r.height);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) {
    child.SetInsetAndSizeFromParentEdge(axis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top, pos,
                                        size);
}

// Axis 0 fills the x parts that the width getters return, axis 1 the y parts for the heights.
void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis) {
    totalMin_[axis] = totalMin;
    totalPreferred_[axis] = totalPreferred;
    totalFlexible_[axis] = totalFlexible;
}

// For A holding B holding C, sizes are worked out as C, B, A and placements as A, B, C, so B adds
// up finished children and C is placed in a B that already has its size.
void LayoutGroup::RunLayout(const std::vector<LayoutGroup*>& groups) {
    RectTransform::PassScope pass;
    // Sizes flow up (children first), placements flow down; widths before heights, since a
    // wrapped text's height depends on its width.
    for (auto it = groups.rbegin(); it != groups.rend(); ++it) (*it)->CalculateLayoutInputHorizontal();
    for (LayoutGroup* g : groups) {
        // Counted in one of the four passes, so a full run adds one.
        ++g->layoutCount_;
        g->SetLayoutHorizontal();
    }
    for (auto it = groups.rbegin(); it != groups.rend(); ++it) (*it)->CalculateLayoutInputVertical();
    for (LayoutGroup* g : groups) g->SetLayoutVertical();
}

// Works in rounds: mark the changed groups, widen the marks to the groups above and below, lay
// those out, then look for groups not yet run whose inputs that layout altered. These start the
// next round.
void LayoutGroup::RunWhereChanged(const std::vector<LayoutGroup*>& groups, const std::vector<int>& above,
                                  const std::vector<int>& end, bool everything) {
    const size_t n = groups.size();
    // Scratch kept for its capacity; layout runs no game code, so this is never re-entered.
    static std::vector<uint32_t> current;
    // The groups that start a round; take is the wider set laid out with them.
    static std::vector<char> changed;
    static std::vector<char> fresh;  // inputs_ was read this frame, just before the layout to come
    static std::vector<char> take;
    // Marks what has been laid out during this call, whichever round it was in.
    static std::vector<char> ran;
    static std::vector<LayoutGroup*> run;
    changed.assign(n, 0);
    fresh.assign(n, 0);
    ran.assign(n, 0);
    bool any = false;
    for (size_t i = 0; i < n; ++i) {
        LayoutGroup* g = groups[i];
        if (everything) {
            changed[i] = 1;
            any = true;
            continue;
        }
        g->ReadInputs(current);
        if (!g->inputsKnown_ || current != g->inputs_) {
            // Keeps the new reading and leaves the old buffer in current for reuse.
            g->inputs_.swap(current);
            g->inputsKnown_ = true;
            changed[i] = fresh[i] = 1;
            any = true;
        }
    }
    // A layout that keeps changing what it reads must not loop for ever within a frame; what is
    // left runs next frame.
    for (int round = 0; any && round < 4; ++round) {
        take.assign(n, 0);
        for (size_t i = 0; i < n; ++i) {
            if (!changed[i]) continue;
            // Pre-order puts a group's descendants right behind it. Take group 0 holding 1 and 3,
            // and 1 holding 2: above is {-1, 0, 1, 0} and end is {4, 3, 3, 4}. A change in 1 marks
            // 1 and 2 here, then 0 by the climb below, and 3 is left alone.
            for (size_t j = i; j < static_cast<size_t>(end[i]); ++j) take[j] = 1;
            // Stopping at a marked group is enough, since the groups above it were marked along
            // with it or earlier.
            for (int p = above[i]; p >= 0 && !take[static_cast<size_t>(p)]; p = above[static_cast<size_t>(p)])
                take[static_cast<size_t>(p)] = 1;
        }
        run.clear();
        for (size_t i = 0; i < n; ++i) {
            if (!take[i]) continue;
            LayoutGroup* g = groups[i];
            if (everything && round == 0) {
                // Not read: the next frame reads it, finds it unknown and lays it out once more,
                // the settling run a read now would have asked for anyway.
                g->inputsKnown_ = false;
            } else if (!fresh[i]) {
                // Read before the layout, not after: if the group's own placements alter its
                // inputs, the next call sees the difference and runs it again.
                g->ReadInputs(g->inputs_);
                g->inputsKnown_ = true;
            }
            ran[i] = 1;
            // Going by rising index keeps the list parents first.
            run.push_back(g);
        }
        RunLayout(run);
        // Groups below a laid-out one that it resized, or whose children it moved.
        any = false;
        for (size_t i = 0; i < n; ++i) {
            changed[i] = fresh[i] = 0;
            // A group that ran is not compared again in this call; its inputs_ still hold the
            // reading from before the layout.
            if (ran[i]) continue;
            LayoutGroup* g = groups[i];
            g->ReadInputs(current);
            // inputsKnown_ needs no test here: a group where it was false was marked in the first
            // loop and has run.
            if (current != g->inputs_) {
                g->inputs_.swap(current);
                changed[i] = fresh[i] = 1;
                any = true;
            }
        }
    }
}

// Leaves inputs_ as they were, so whatever this layout changes is seen by the next
// RunWhereChanged. Does nothing on an inactive or disabled group.
void LayoutGroup::LayoutNow() {
    auto* rt = gameObject().transformAs<RectTransform>();
    if (!rt || !isActiveAndEnabled()) return;
    std::vector<LayoutGroup*> groups;
    CollectGroups(*rt, groups);
    RunLayout(groups);
}

}  // namespace engine
