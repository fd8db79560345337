#include "engine/ui/Canvas.h"

#include <algorithm>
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

// What the canvas groups above a node allow.
struct GroupState {
    float alpha = 1.0f;
    bool blocksRaycasts = true;
};

GroupState Apply(GroupState state, const CanvasGroup* group) {
    if (!group || !group->enabled()) return state;
    if (group->ignoreParentGroups) state = GroupState{};
    state.alpha *= group->alpha();
    state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts;
    return state;
}

// Pre-order over the active UI rects of a tree: parents before children, siblings in order.
template <class Visit>
void Walk(const RectTransform& rt, GroupState state, Visit& visit) {
    const RectTransform::UiParts& parts = rt.uiParts();
    state = Apply(state, parts.group);
    if (!visit(rt, parts, state)) return;
    for (Transform* child : rt.children()) {
        if (!child->gameObject().activeSelf()) continue;
        if (const auto* crt = dynamic_cast<const RectTransform*>(child)) Walk(*crt, state, visit);
    }
}

}  // namespace

Canvas::~Canvas() = default;

void Canvas::Awake() {
    if (!rectTransform()) {
        Log::Error("Canvas on '" + gameObject().name +
                   "' needs a RectTransform: create the object with GameObject::Create<RectTransform>");
    }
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

RectTransform* Canvas::rectTransform() const { return gameObject().transformAs<RectTransform>(); }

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
    if (screen != cachedScreen_ || referenceResolution != cachedReference_ || matchWidthOrHeight != cachedMatch_ ||
        scaleMode != cachedMode_ || constantScaleFactor != cachedConstant_) {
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
    std::vector<LayoutGroup*> groups;
    auto resolveAndCollect = [&groups](const RectTransform& rt, const RectTransform::UiParts& parts,
                                       const GroupState&) {
        rt.ResolveLocal();
        if (parts.layoutGroup && parts.layoutGroup->enabled()) groups.push_back(parts.layoutGroup);
        return true;
    };
    Walk(*root, GroupState{}, resolveAndCollect);
    if (groups.empty()) return;

    LayoutGroup::RunLayout(groups);

    auto resolve = [](const RectTransform& rt, const RectTransform::UiParts&, const GroupState&) {
        rt.ResolveLocal();
        return true;
    };
    Walk(*root, GroupState{}, resolve);
}

void Canvas::CollectGraphics(std::vector<GraphicDraw>& out) {
    const RectTransform* root = rectTransform();
    if (!root) return;
    int depth = 0;
    auto collect = [&out, &depth](const RectTransform& rt, const RectTransform::UiParts& parts,
                                  const GroupState& state) {
        Graphic* g = parts.graphic;
        if (g && g->enabled() && !g->IsDestroying()) {
            GraphicDraw draw;
            draw.graphic = g;
            rt.GetWorldCorners(draw.corners);
            draw.color = g->color * g->tintColor();
            draw.color.a *= state.alpha;
            draw.depth = depth++;
            out.push_back(draw);
        }
        return true;
    };
    Walk(*root, GroupState{}, collect);
}

void Canvas::Raycast(glm::vec2 screenPoint, std::vector<RaycastResult>& out) {
    const RectTransform* root = rectTransform();
    if (!root) return;
    int depth = 0;
    auto hit = [&](const RectTransform&, const RectTransform::UiParts& parts, const GroupState& state) {
        Graphic* g = parts.graphic;
        if (!g || !g->enabled() || g->IsDestroying()) return true;
        const int d = depth++;
        // Not pruned when a group does not block: a group below that ignores its parents may.
        if (state.blocksRaycasts && g->raycastTarget && g->Raycast(screenPoint, nullptr)) {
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
    Walk(*root, GroupState{}, hit);
}

void Canvas::ForceUpdateCanvases() {
    if (Engine* e = Engine::CurrentOrNull()) e->system<CanvasSystem>().UpdateLayout();
}

}  // namespace engine
