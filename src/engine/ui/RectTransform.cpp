/*
 * Turns anchors, pivot, size delta and anchored position into a rectangle and a localPosition, and
 * caches the result until something it depends on changes. Setters call SyncForEdit, store the new
 * value, then call Changed, which resolves this rect and leaves affected descendants unverified.
 * Geometry getters call ResolveChain, which brings ancestors up to date before the rect itself.
 * Process-wide counters for stamps, passes and screen size let a cached result be checked by
 * comparing numbers.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {

namespace {
// One counter serves the whole process and its first stamp is 1, so no two rect changes share a
// stamp. 0 stands for a rect that has not changed yet or a missing parent.
uint64_t lastStamp = 0;
// Raised by Changed alone: adopting an outside localPosition or following a resize does not count.
uint64_t changes = 0;
uint64_t NextStamp() {
    return ++lastStamp;
}

int passDepth = 0;
uint64_t passId = 0;  // 0 outside a pass
uint64_t lastPassId = 0;
uint64_t passScreenEpoch = 0;

uint64_t ReadScreenEpoch();

// Changes whenever the screen size does, so that every rect re-checks itself after a resize
// without anyone telling it.
uint64_t ScreenEpoch() {
    // A pass reuses the value read at its start, which spares the Screen calls on each check.
    return passId ? passScreenEpoch : ReadScreenEpoch();
}

uint64_t ReadScreenEpoch() {
    // No real size is -1, so the first call already moves the epoch to 2 and a rect's initial
    // verifiedScreen_ of 0 cannot match.
    static int width = -1;
    static int height = -1;
    static uint64_t epoch = 1;
    const int w = Screen::width();
    const int h = Screen::height();
    if (w != width || h != height) {
        width = w;
        height = h;
        ++epoch;
    }
    return epoch;
}

int AxisIndex(RectTransform::Axis axis) {
    return axis == RectTransform::Axis::Horizontal ? 0 : 1;
}
}  // namespace

RectTransform::~RectTransform() = default;

RectTransform::PassScope::PassScope() {
    // Only the outermost scope opens a pass; nested ones join it. Ids are not reused, so parts
    // checked in one pass are checked again in the next.
    if (passDepth++ == 0) {
        passId = ++lastPassId;
        passScreenEpoch = ReadScreenEpoch();
    }
}

RectTransform::PassScope::~PassScope() {
    if (--passDepth == 0) passId = 0;
}

const RectTransform::UiParts& RectTransform::uiParts() const {
    if (passId != 0 && partsPass_ == passId) return parts_;
    // Outside a pass this stores 0, which the test above rejects, so every call there compares the
    // component list.
    partsPass_ = passId;
    const auto& components = gameObject().components();
    const uint64_t backId = components.empty() ? 0 : components.back()->GetInstanceID();
    // Any add changes the last component; any removal without an add changes the count.
    if (components.size() == partsCount_ && backId == partsBackId_) return parts_;
    partsCount_ = components.size();
    partsBackId_ = backId;
    parts_ = UiParts{};
    for (const auto& c : components) {
        if (c->IsDestroying()) continue;
        Component* comp = c.get();
        // The first component of each kind wins. The casts are independent, so one component can
        // fill several slots, for instance as a layout group and as a layout source.
        if (!parts_.canvas) parts_.canvas = dynamic_cast<Canvas*>(comp);
        if (!parts_.group) parts_.group = dynamic_cast<CanvasGroup*>(comp);
        if (!parts_.graphic) parts_.graphic = dynamic_cast<Graphic*>(comp);
        if (!parts_.layoutGroup) parts_.layoutGroup = dynamic_cast<LayoutGroup*>(comp);
        if (!parts_.layoutElement) parts_.layoutElement = dynamic_cast<LayoutElement*>(comp);
        // The array has four places; further sources are left out.
        if (auto* source = dynamic_cast<ILayoutElement*>(comp);
            source && parts_.layoutSourceCount < static_cast<int>(parts_.layoutSources.size())) {
            parts_.layoutSources[static_cast<size_t>(parts_.layoutSourceCount++)] = source;
        }
    }
    return parts_;
}

RectTransform* RectTransform::parentRect() const {
    Transform* p = parent();
    if (!p) return nullptr;
    // The instance id is compared as well as the address, because a new Transform could be
    // allocated where the old parent was. A null cast result is cached too, so a plain parent
    // costs one cast.
    if (p != cachedParent_ || p->GetInstanceID() != cachedParentId_) {
        cachedParent_ = p;
        cachedParentId_ = p->GetInstanceID();
        cachedParentRect_ = Cast(p);
    }
    return cachedParentRect_;
}

void RectTransform::SetLayoutDirty() {
    // dirty_ defeats the shortcut in ResolveLocal, and clearing verified_ makes ResolveChain get
    // that far. Both are needed to force a recompute.
    dirty_ = true;
    verified_ = false;
    InvalidateDescendants();
}

// Stops at plain Transform children: a rect below one has no parentRect, so its geometry does not
// depend on this rect.
void RectTransform::InvalidateDescendants() const {
    for (Transform* child : children()) {
        // An unverified rect's whole subtree is unverified already: flags are only ever cleared
        // for whole subtrees, and set after the ancestors.
        if (const RectTransform* rt = Cast(child); rt && rt->verified_) {
            rt->verified_ = false;
            rt->InvalidateDescendants();
        }
    }
}

void RectTransform::MarkVerified() const {
    verified_ = true;
    verifiedScreen_ = ScreenEpoch();
}

bool RectTransform::isDrivenByCanvas() const {
    // A canvas nested under another rect is laid out by its anchors like any other rect.
    return !parentRect() && uiParts().canvas;
}

bool RectTransform::isUpToDate() const {
    return verified_ && verifiedScreen_ == ScreenEpoch();
}

void RectTransform::SyncForEdit() {
    RectTransform* p = parentRect();
    // The parent's rect_ is read directly below, so it must be current first.
    if (p) p->ResolveChain();
    if (!p && uiParts().canvas) return;  // driven: edits do not last anyway
    const glm::vec3 local = localPosition();
    // Converts an outside write with the anchors and pivot still in force before the edit.
    // Recording it in pushedLocal_ keeps the resolve in Changed from seeing it as a fresh move,
    // which would overwrite an anchored position just set.
    if (local.x != pushedLocal_.x || local.y != pushedLocal_.y) {
        const Rect parentRect = p ? p->rect_ : Rect{};
        const glm::vec2 pMin(parentRect.x, parentRect.y);
        const glm::vec2 pSize(parentRect.width, parentRect.height);
        const glm::vec2 boxMin = pMin + pSize * anchorMin_;
        const glm::vec2 boxMax = pMin + pSize * anchorMax_;
        anchoredPosition_ = glm::vec2(local) - (boxMin + (boxMax - boxMin) * pivot_);
        pushedLocal_ = local;
    }
    // Stays set if the setter then finds nothing to change, so the next ResolveLocal recomputes.
    dirty_ = true;
}

void RectTransform::ResolveChain() const {
    if (verified_ && verifiedScreen_ == ScreenEpoch()) return;
    // Parents go first because ResolveLocal reads their rect_ and stamp_ without checking them.
    // The climb ends at the first ancestor that is already verified.
    if (RectTransform* p = parentRect()) p->ResolveChain();
    ResolveLocal();
}

void RectTransform::ResolveLocal() const {
    auto* self = const_cast<RectTransform*>(this);
    RectTransform* p = parentRect();
    if (!p) {
        if (const Canvas* canvas = uiParts().canvas) {
            self->ResolveAsRootCanvas(*canvas);
            return;
        }
    }
    const Rect parentRect = p ? p->rect_ : Rect{};
    const uint64_t pStamp = p ? p->stamp_ : 0;
    const uint64_t pId = p ? p->GetInstanceID() : 0;
    const glm::vec3 local = localPosition();
    // Only x and y belong to the layout; a changed z is carried through as it is.
    const bool moved = local.x != pushedLocal_.x || local.y != pushedLocal_.y;
    // The parent's id is compared too, since two parents whose rects never changed could both have
    // stamp 0.
    if (!dirty_ && !moved && pStamp == parentStamp_ && pId == parentId_) {
        MarkVerified();
        return;
    }

    // Example: parent rect (-100, -50, 200, 100), anchors (0, 0) to (1, 0), pivot (0.5, 0.5),
    // sizeDelta (-20, 30), anchoredPosition (0, 15). The box runs from (-100, -50) to (100, -50),
    // size is (180, 30), reference is (0, -50), and localPosition becomes (0, -35).
    const glm::vec2 pMin(parentRect.x, parentRect.y);
    const glm::vec2 pSize(parentRect.width, parentRect.height);
    const glm::vec2 boxMin = pMin + pSize * anchorMin_;
    const glm::vec2 boxMax = pMin + pSize * anchorMax_;
    const glm::vec2 size = boxMax - boxMin + sizeDelta_;
    const glm::vec2 reference = boxMin + (boxMax - boxMin) * pivot_;
    // Someone wrote localPosition (a tween, SetPosition, a reparent keeping the world pose):
    // that position wins and becomes the anchored position.
    if (moved) self->anchoredPosition_ = glm::vec2(local) - reference;

    const Rect r{-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
    // A pure move keeps the stamp, since children are placed in this rect's local space and need
    // no new layout.
    if (r != rect_) {
        rect_ = r;
        stamp_ = NextStamp();
        InvalidateDescendants();
    }
    parentStamp_ = pStamp;
    parentId_ = pId;
    dirty_ = false;
    if (moved) {
        pushedLocal_ = local;
    } else {
        const glm::vec3 wanted(reference + anchoredPosition_, local.z);
        // Remembered so that the next resolve does not take this rect's own write for an outside
        // one.
        pushedLocal_ = wanted;
        // Skipping an equal write avoids a needless world change.
        if (wanted != local) self->SetLocalPosition(wanted);
    }
    // After our own SetLocalPosition, whose world change cleared the flag.
    MarkVerified();
}

// Overwrites whatever was set on the rect. On a 1920x1080 screen with scale factor 2, size is
// 960x540, rect_ is (-480, -270, 960, 540), and the world centre is (960, 540) with scale 2.
void RectTransform::ResolveAsRootCanvas(const Canvas& canvas) {
    const glm::vec2 screen(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    const float s = canvas.scaleFactor();
    const glm::vec2 size = screen / s;
    anchorMin_ = glm::vec2(0.0f);
    anchorMax_ = glm::vec2(0.0f);
    pivot_ = glm::vec2(0.5f);
    sizeDelta_ = size;
    anchoredPosition_ = screen * 0.5f;
    const Rect r{-0.5f * size.x, -0.5f * size.y, size.x, size.y};
    if (r != rect_) {
        rect_ = r;
        stamp_ = NextStamp();
        InvalidateDescendants();
    }
    dirty_ = false;

    glm::vec3 centre(screen * 0.5f, 0.0f);
    glm::vec3 scale(s, s, 1.0f);
    glm::quat rotation(1.0f, 0.0f, 0.0f, 0.0f);
    if (Transform* p = parent()) {
        // A canvas under a plain object still covers the screen.
        centre = p->InverseTransformPoint(centre);
        const glm::vec3 parentScale = p->lossyScale();
        // Cancels the parent's scale: a canvas scale of 2 under a parent scale of 4 becomes 0.5
        // locally. If any parent axis is 0, the division is skipped altogether.
        if (parentScale.x != 0.0f && parentScale.y != 0.0f && parentScale.z != 0.0f) scale /= parentScale;
        rotation = glm::inverse(p->rotation());
    }
    pushedLocal_ = centre;
    // Each setter runs only on a difference, so an unchanged canvas causes no world change.
    // MarkVerified comes after them because a world change clears the flag.
    if (localPosition() != centre) SetLocalPosition(centre);
    if (localScale() != scale) SetLocalScale(scale);
    if (localRotation() != rotation) SetLocalRotation(rotation);
    MarkVerified();
}

uint64_t RectTransform::changeCount() {
    return changes;
}

void RectTransform::Changed() {
    ++changes;
    dirty_ = true;
    // Needs no ResolveChain: SyncForEdit has already resolved the ancestors.
    ResolveLocal();
}

void RectTransform::SetAnchorMin(glm::vec2 value) {
    // Can be tested before syncing, because adopting an outside localPosition alters only
    // anchoredPosition_.
    if (value == anchorMin_) return;
    SyncForEdit();
    anchorMin_ = value;
    Changed();
}

void RectTransform::SetAnchorMax(glm::vec2 value) {
    if (value == anchorMax_) return;
    SyncForEdit();
    anchorMax_ = value;
    Changed();
}

void RectTransform::SetPivot(glm::vec2 value) {
    if (value == pivot_) return;
    SyncForEdit();
    pivot_ = value;
    Changed();
}

glm::vec2 RectTransform::anchoredPosition() const {
    ResolveChain();
    return anchoredPosition_;
}

void RectTransform::SetAnchoredPosition(glm::vec2 value) {
    // The sync must precede the comparison. Otherwise a value equal to the stale anchoredPosition_
    // would return early and leave the outside move in place.
    SyncForEdit();
    if (value == anchoredPosition_) return;
    anchoredPosition_ = value;
    Changed();
}

void RectTransform::SetSizeDelta(glm::vec2 value) {
    if (value == sizeDelta_) return;
    SyncForEdit();
    sizeDelta_ = value;
    Changed();
}

glm::vec2 RectTransform::offsetMin() const {
    ResolveChain();
    // With position 10, sizeDelta 100 and pivot 0.5, the offsets are -40 and 60.
    return anchoredPosition_ - sizeDelta_ * pivot_;
}

glm::vec2 RectTransform::offsetMax() const {
    ResolveChain();
    return anchoredPosition_ + sizeDelta_ * (glm::vec2(1.0f) - pivot_);
}

void RectTransform::SetOffsetMin(glm::vec2 value) {
    SyncForEdit();
    const glm::vec2 offset = value - (anchoredPosition_ - sizeDelta_ * pivot_);
    if (offset == glm::vec2(0.0f)) return;
    // Moves the lower-left corner and leaves the upper-right one alone. From offsets -40 and 60
    // with pivot 0.5, setting -20 gives offset 20, sizeDelta 80 and position 20, so the upper
    // offset is still 60.
    sizeDelta_ -= offset;
    anchoredPosition_ += offset * (glm::vec2(1.0f) - pivot_);
    Changed();
}

void RectTransform::SetOffsetMax(glm::vec2 value) {
    SyncForEdit();
    const glm::vec2 offset = value - (anchoredPosition_ + sizeDelta_ * (glm::vec2(1.0f) - pivot_));
    if (offset == glm::vec2(0.0f)) return;
    // Mirror case: the size grows by the offset and the pivot takes its share, so the lower-left
    // corner stays put.
    sizeDelta_ += offset;
    anchoredPosition_ += offset * pivot_;
    Changed();
}

Rect RectTransform::rect() const {
    ResolveChain();
    return rect_;
}

void RectTransform::GetLocalCorners(std::array<glm::vec3, 4>& corners) const {
    ResolveChain();
    const Rect& r = rect_;
    corners[0] = {r.xMin(), r.yMin(), 0.0f};
    corners[1] = {r.xMin(), r.yMax(), 0.0f};
    corners[2] = {r.xMax(), r.yMax(), 0.0f};
    corners[3] = {r.xMax(), r.yMin(), 0.0f};
}

void RectTransform::GetWorldCorners(std::array<glm::vec3, 4>& corners) const {
    GetLocalCorners(corners);
    // Read after GetLocalCorners, whose resolve may have moved this rect or an ancestor.
    const glm::mat4& m = localToWorldMatrix();
    for (auto& c : corners) c = glm::vec3(m * glm::vec4(c, 1.0f));
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    SyncForEdit();
    const int i = AxisIndex(axis);
    const RectTransform* p = parentRect();
    const float parentSize = p ? (i == 0 ? p->rect_.width : p->rect_.height) : 0.0f;
    // Under a 200-wide parent with anchors 0 and 1, a size of 150 gives a delta of -50. When both
    // anchors coincide, the delta is the size itself.
    const float delta = size - parentSize * (anchorMax_[i] - anchorMin_[i]);
    if (delta == sizeDelta_[i]) return;
    sizeDelta_[i] = delta;
    Changed();
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    SyncForEdit();
    const int i = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    const bool fromEnd = edge == Edge::Top || edge == Edge::Right;
    const float anchor = fromEnd ? 1.0f : 0.0f;
    // Measures from the edge to the pivot. For Top with inset 10, size 30 and pivot 0.5 this is
    // -10 - 15 = -25, putting the top edge 10 below the parent's; for Left it is 10 + 15 = 25.
    const float position = fromEnd ? -inset - size * (1.0f - pivot_[i]) : inset + size * pivot_[i];
    if (anchorMin_[i] == anchor && anchorMax_[i] == anchor && sizeDelta_[i] == size &&
        anchoredPosition_[i] == position) {
        return;
    }
    anchorMin_[i] = anchor;
    anchorMax_[i] = anchor;
    sizeDelta_[i] = size;
    anchoredPosition_[i] = position;
    Changed();
}

}  // namespace engine
