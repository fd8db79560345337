#pragma once

#include <array>
#include <cstdint>
#include <typeinfo>

#include <glm/glm.hpp>

#include "engine/core/Rect.h"
#include "engine/core/Transform.h"

namespace engine {

class Canvas;
class CanvasGroup;
class Graphic;
class ILayoutElement;
class LayoutElement;
class LayoutGroup;

// The transform of a UI object: a rectangle placed by anchors in its parent's rectangle.
// Create UI objects with GameObject::Create<RectTransform>(name, parent).
//
// Geometry, in the parent's local units (canvas units under a canvas):
//   anchor box          min = parent.rect.min + parent.rect.size * anchorMin, max likewise
//   size                = anchor box size + sizeDelta
//   localPosition.xy    = lerp(anchor box min, anchor box max, pivot) + anchoredPosition
//   rect                = (-pivot * size, size): the rectangle around the pivot, in own local space
// localPosition.z, localRotation and localScale are plain Transform values.
//
// One pose, two views: RectTransform owns anchoredPosition and writes localPosition from it, so
// every Transform reader (position(), TransformPoint, physics, tweens) sees the laid-out pose.
// Anything that writes localPosition directly (a tween of localPosition, SetPosition, SetParent
// keeping the world pose) is read back as a new anchoredPosition at this rect's next query or
// layout, so generic tweens of position and scale work on UI. When the parent's rect changes
// (screen resize, parent size), anchoredPosition is kept and localPosition follows.
//
// Lazy resolution: a setter resolves this rect at once (its localPosition is current when the
// setter returns); descendants are brought up to date when they are queried (rect(),
// anchoredPosition(), GetWorldCorners, ...) or when their canvas lays out (every frame before
// pointer input and before rendering, or Canvas::ForceUpdateCanvases()). Until then a plain
// Transform read of a descendant of a changed rect may be one step behind.
//
// The rect transform of a root canvas is driven by the canvas: it covers the screen (size =
// screen size / scale factor, centred on the screen, scaled by the scale factor), so world space
// under an overlay canvas is screen pixels with the origin at the bottom left and y up. Setting
// its anchors, size or position has no lasting effect.
class RectTransform : public Transform {
public:
    enum class Axis { Horizontal, Vertical };
    enum class Edge { Left, Right, Top, Bottom };

    RectTransform() = default;
    ~RectTransform() override;

    glm::vec2 anchorMin() const { return anchorMin_; }
    void SetAnchorMin(glm::vec2 value);
    glm::vec2 anchorMax() const { return anchorMax_; }
    void SetAnchorMax(glm::vec2 value);
    // Normalised position of the pivot inside the rect; (0.5, 0.5) is the centre.
    glm::vec2 pivot() const { return pivot_; }
    void SetPivot(glm::vec2 value);
    // Position of the pivot relative to the anchor reference point.
    glm::vec2 anchoredPosition() const;
    void SetAnchoredPosition(glm::vec2 value);
    glm::vec2 sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(glm::vec2 value);
    // Lower-left and upper-right corners relative to the anchor box corners.
    glm::vec2 offsetMin() const;
    void SetOffsetMin(glm::vec2 value);
    glm::vec2 offsetMax() const;
    void SetOffsetMax(glm::vec2 value);

    // The rectangle in own local space (relative to the pivot), resolved now.
    Rect rect() const;
    // Corners in world space in the order bottom left, top left, top right, bottom right. Under a
    // screen-space overlay canvas these are screen pixels (origin bottom left, y up).
    void GetWorldCorners(std::array<glm::vec3, 4>& corners) const;
    // The same corners in own local space.
    void GetLocalCorners(std::array<glm::vec3, 4>& corners) const;

    // Keeps the anchors and sets sizeDelta so that the size along `axis` is `size`.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors to one parent edge and places the rect `inset` units from it, `size` units wide
    // (or tall) along that axis. Layout groups place their children this way.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // Resolves this rect and its ancestors now.
    void ForceUpdateRectTransforms() const { ResolveChain(); }
    // Forgets that this rect and those below it are up to date (a Canvas was added or removed).
    void SetLayoutDirty();
    // Counts changes of any rect's own values (anchors, pivot, size, position), process-wide.
    static uint64_t changeCount();

    // Marks a stretch of UI module code during which no game code runs, so no component can be
    // added or removed and the screen cannot change: per-object lookups are checked once per
    // scope instead of once per call. The canvas opens one around layout, raycasts and drawing.
    class PassScope {
    public:
        PassScope();
        ~PassScope();
        PassScope(const PassScope&) = delete;
        PassScope& operator=(const PassScope&) = delete;
    };

    // `t` as a RectTransform, or null.
    static RectTransform* Cast(Transform* t) {
        if (!t) return nullptr;
        // typeid is much cheaper than dynamic_cast on the hot walks; subclasses take the slow path.
        if (typeid(*t) == typeid(RectTransform)) return static_cast<RectTransform*>(t);
        return dynamic_cast<RectTransform*>(t);
    }
    static const RectTransform* Cast(const Transform* t) { return Cast(const_cast<Transform*>(t)); }

    // The UI components on this object, found once per change of the object's component list.
    // Used by the UI module's walks (drawing, raycasts, layout) to avoid per-frame lookups.
    struct UiParts {
        Canvas* canvas = nullptr;
        CanvasGroup* group = nullptr;
        Graphic* graphic = nullptr;
        LayoutGroup* layoutGroup = nullptr;
        LayoutElement* layoutElement = nullptr;
        std::array<ILayoutElement*, 4> layoutSources{};
        int layoutSourceCount = 0;
    };
    const UiParts& uiParts() const;

    // Parent as a RectTransform, or null when the parent is missing or a plain Transform.
    RectTransform* parentRect() const;
    // True when a Canvas on this object drives this rect (the canvas is a root canvas).
    bool isDrivenByCanvas() const;

    // Resolves this rect assuming its parent is up to date (the canvas walks top-down with it).
    void ResolveLocal() const;
    // True when nothing above or here changed since the last resolve.
    bool isUpToDate() const;

protected:
    void OnWorldChanged() override { verified_ = false; }

private:
    void ResolveChain() const;
    // Before an edit: ancestors resolved and any outside write of localPosition adopted, without
    // writing a position that the edit replaces at once.
    void SyncForEdit();
    void MarkVerified() const;
    void InvalidateDescendants() const;
    void ResolveAsRootCanvas(const Canvas& canvas);
    void Changed();

    glm::vec2 anchorMin_{0.5f, 0.5f};
    glm::vec2 anchorMax_{0.5f, 0.5f};
    glm::vec2 pivot_{0.5f, 0.5f};
    glm::vec2 anchoredPosition_{0.0f, 0.0f};
    glm::vec2 sizeDelta_{100.0f, 100.0f};

    // Resolution cache. `stamp_` changes (to a process-unique value) whenever rect_ changes, so a
    // child can tell that its parent moved under it without being told.
    mutable Rect rect_{};
    mutable glm::vec3 pushedLocal_{0.0f};  // the localPosition this rect last wrote
    mutable uint64_t stamp_ = 0;
    mutable uint64_t parentStamp_ = ~uint64_t{0};
    mutable uint64_t parentId_ = 0;
    mutable bool dirty_ = true;
    // Known to be up to date: nothing above or here changed since the last resolve. Cleared by
    // every world change (the Transform tells us) and by a change of an ancestor's rect.
    mutable bool verified_ = false;
    mutable uint64_t verifiedScreen_ = 0;  // screen epoch of the last resolve

    mutable Transform* cachedParent_ = nullptr;
    mutable uint64_t cachedParentId_ = 0;
    mutable RectTransform* cachedParentRect_ = nullptr;

    mutable UiParts parts_;
    mutable size_t partsCount_ = ~size_t{0};
    mutable uint64_t partsBackId_ = 0;
    mutable uint64_t partsPass_ = 0;  // the pass in which parts_ was last checked
};

}  // namespace engine
