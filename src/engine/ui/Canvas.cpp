#include "engine/ui/Canvas.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// What the canvas groups above a node allow, and where the node is in world space.
struct GroupState {
    float alpha = 1.0f;
    bool blocksRaycasts = true;
    // world = translation + scale * local, valid while nothing above (or here) is rotated; UI
    // rarely rotates, and this spares the Transform's matrices on the hot walks.
    bool axisAligned = true;
    glm::vec3 scale{1.0f};
    glm::vec3 translation{0.0f};
};

GroupState Apply(GroupState state, const CanvasGroup* group) {
    if (!group || !group->enabled()) return state;
    if (group->ignoreParentGroups) {
        state.alpha = 1.0f;
        state.blocksRaycasts = true;
    }
    state.alpha *= group->alpha();
    state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts;
    return state;
}

void Place(GroupState& state, const RectTransform& rt) {
    const glm::quat r = rt.localRotation();
    if (!state.axisAligned || r.x != 0.0f || r.y != 0.0f || r.z != 0.0f) {
        state.axisAligned = false;
        return;
    }
    state.translation += state.scale * rt.localPosition();
    state.scale *= rt.localScale();
}

// World corners of a resolved rect: bottom left, top left, top right, bottom right.
void WorldCorners(const RectTransform& rt, const GroupState& state, std::array<glm::vec3, 4>& corners) {
    if (!state.axisAligned) {
        rt.GetWorldCorners(corners);
        return;
    }
    const Rect r = rt.rect();
    corners[0] = state.translation + state.scale * glm::vec3(r.xMin(), r.yMin(), 0.0f);
    corners[1] = state.translation + state.scale * glm::vec3(r.xMin(), r.yMax(), 0.0f);
    corners[2] = state.translation + state.scale * glm::vec3(r.xMax(), r.yMax(), 0.0f);
    corners[3] = state.translation + state.scale * glm::vec3(r.xMax(), r.yMin(), 0.0f);
}

// Resolves every active rect of a tree, parents first.
void ResolveAll(const RectTransform& rt) {
    rt.ForceUpdateRectTransforms();
    for (Transform* child : rt.children()) {
        if (!child->gameObject().activeSelf()) continue;
        if (const RectTransform* crt = RectTransform::Cast(child)) ResolveAll(*crt);
    }
}

// Layout groups of the active tree in pre-order, each with the nearest group above it and the
// end of the groups below it; tells whether any rect needs resolving.
void CollectGroups(const RectTransform& rt, int above, Canvas::LayoutTree& tree, bool& stale) {
    stale = stale || !rt.isUpToDate();
    LayoutGroup* g = rt.uiParts().layoutGroup;
    int self = above;
    if (g && g->enabled()) {
        self = static_cast<int>(tree.groups.size());
        tree.groups.push_back(g);
        tree.above.push_back(above);
        tree.end.push_back(0);
    }
    for (Transform* child : rt.children()) {
        if (!child->gameObject().activeSelf()) continue;
        if (const RectTransform* crt = RectTransform::Cast(child)) CollectGroups(*crt, self, tree, stale);
    }
    if (self != above) tree.end[static_cast<size_t>(self)] = static_cast<int>(tree.groups.size());
}

// Pre-order over the active UI rects of a tree: parents before children, siblings in order.
// Each rect is resolved before it is visited.
template <class Visit>
void Walk(const RectTransform& rt, GroupState state, Visit& visit) {
    rt.ForceUpdateRectTransforms();
    const RectTransform::UiParts& parts = rt.uiParts();
    state = Apply(state, parts.group);
    Place(state, rt);
    if (!visit(rt, parts, state)) return;
    for (Transform* child : rt.children()) {
        if (!child->gameObject().activeSelf()) continue;
        if (const RectTransform* crt = RectTransform::Cast(child)) Walk(*crt, state, visit);
    }
}

// The state a walk starts from at a root canvas rect.
GroupState RootState(const RectTransform& root) {
    GroupState state;
    if (root.parent()) state.axisAligned = false;  // under a plain object: use its matrices
    return state;
}

}  // namespace

Canvas::~Canvas() = default;

void Canvas::Awake() {
    RectTransform* rt = rectTransform();
    if (!rt) {
        Log::Error("Canvas on '" + gameObject().name +
                   "' needs a RectTransform: create the object with GameObject::Create<RectTransform>");
        return;
    }
    // The rect becomes driven by this canvas.
    rt->SetLayoutDirty();
}

void Canvas::OnDestroy() {
    if (RectTransform* rt = rectTransform()) rt->SetLayoutDirty();
}

void Canvas::OnEnable() {
    auto& system = Engine::Current().system<CanvasSystem>();
    enableSequence_ = system.NextSequence();
    system.Register(*this);
}

void Canvas::OnDisable() {
    if (Engine* e = Engine::CurrentOrNull()) {
        if (auto* system = e->findSystem<CanvasSystem>()) system->Unregister(*this);
    }
}

RectTransform* Canvas::rectTransform() const {
    return RectTransform::Cast(&transform());
}

bool Canvas::isRootCanvas() const {
    const RectTransform* rt = rectTransform();
    return rt && !rt->parentRect();
}

float Canvas::ComputeScaleFactor(glm::vec2 screenSize, glm::vec2 referenceResolution, float match) {
    if (screenSize.x <= 0.0f || screenSize.y <= 0.0f || referenceResolution.x <= 0.0f ||
        referenceResolution.y <= 0.0f) {
        return 1.0f;
    }
    const float logW = std::log(screenSize.x / referenceResolution.x);
    const float logH = std::log(screenSize.y / referenceResolution.y);
    const float t = std::clamp(match, 0.0f, 1.0f);
    return std::exp(logW + (logH - logW) * t);
}

float Canvas::scaleFactor() const {
    const glm::vec2 screen(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    if (screen != cachedScreen_ || referenceResolution != cachedReference_ ||
        matchWidthOrHeight != cachedMatch_ || scaleMode != cachedMode_ ||
        constantScaleFactor != cachedConstant_) {
        cachedScreen_ = screen;
        cachedReference_ = referenceResolution;
        cachedMatch_ = matchWidthOrHeight;
        cachedMode_ = scaleMode;
        cachedConstant_ = constantScaleFactor;
        if (scaleMode == ScaleMode::ConstantPixelSize) {
            cachedFactor_ = constantScaleFactor > 0.0f ? constantScaleFactor : 1.0f;
        } else {
            cachedFactor_ = ComputeScaleFactor(screen, referenceResolution, matchWidthOrHeight);
        }
    }
    return cachedFactor_;
}

void Canvas::UpdateLayout() {
    RectTransform* root = rectTransform();
    if (!root) return;
    RectTransform::PassScope pass;
    // Always re-read the screen and the scaler settings (public fields nobody announces).
    root->ResolveLocal();
    // Rects are resolved lazily as the groups read and place them; only groups whose inputs
    // changed are laid out.
    layoutTree_.groups.clear();
    layoutTree_.above.clear();
    layoutTree_.end.clear();
    bool stale = false;
    CollectGroups(*root, -1, layoutTree_, stale);
    const uint64_t before = RectTransform::changeCount();
    // A new canvas size or scale lays out every group, whatever each one reads.
    const Rect area = root->rect();
    const glm::vec3 laidOutFor(area.width, area.height, scaleFactor());
    const bool resized = laidOutFor != laidOutFor_;
    laidOutFor_ = laidOutFor;
    if (!layoutTree_.groups.empty())
        LayoutGroup::RunWhereChanged(layoutTree_.groups, layoutTree_.above, layoutTree_.end, resized);
    // Then everything catches up, so Transform readers see the layout.
    if (stale || RectTransform::changeCount() != before) ResolveAll(*root);
}

void Canvas::CollectGraphics(std::vector<GraphicDraw>& out) {
    const RectTransform* root = rectTransform();
    if (!root) return;
    RectTransform::PassScope pass;
    int depth = 0;
    auto collect = [&out, &depth](const RectTransform& rt, const RectTransform::UiParts& parts,
                                  const GroupState& state) {
        Graphic* g = parts.graphic;
        if (g && g->enabled() && !g->IsDestroying()) {
            GraphicDraw draw;
            draw.graphic = g;
            WorldCorners(rt, state, draw.corners);
            draw.color = g->color * g->tintColor();
            draw.color.a *= state.alpha;
            draw.depth = depth++;
            out.push_back(draw);
        }
        return true;
    };
    Walk(*root, RootState(*root), collect);
}

void Canvas::Raycast(glm::vec2 screenPoint, std::vector<RaycastResult>& out) {
    const RectTransform* root = rectTransform();
    if (!root) return;
    RectTransform::PassScope pass;
    int depth = 0;
    auto hit = [&](const RectTransform& rt, const RectTransform::UiParts& parts, const GroupState& state) {
        Graphic* g = parts.graphic;
        if (!g || !g->enabled() || g->IsDestroying()) return true;
        const int d = depth++;
        // Not pruned when a group does not block: a group below that ignores its parents may.
        if (!state.blocksRaycasts || !g->raycastTarget) return true;
        if (state.axisAligned) {
            // Cheap rejection by the rect; Graphic::Raycast refines the few candidates.
            if (state.scale.x == 0.0f || state.scale.y == 0.0f) return true;
            const glm::vec2 local = (screenPoint - glm::vec2(state.translation)) / glm::vec2(state.scale);
            if (!rt.rect().Contains(local)) return true;
        }
        if (g->Raycast(screenPoint, nullptr)) {
            RaycastResult r;
            r.gameObject = &g->gameObject();
            r.graphic = g;
            r.canvas = this;
            r.screenPosition = screenPoint;
            r.sortingOrder = sortingOrder;
            r.depth = d;
            out.push_back(r);
        }
        return true;
    };
    Walk(*root, RootState(*root), hit);
}

void Canvas::ForceUpdateCanvases() {
    if (Engine* e = Engine::CurrentOrNull()) e->system<CanvasSystem>().UpdateLayout();
}

}  // namespace engine
