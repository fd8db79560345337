#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/EnumNames.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class LayoutGroup;
class RectTransform;

// A screen-space overlay canvas: the root of a UI tree, covering the whole screen. Put it on an
// object created with GameObject::Create<RectTransform> that is not under another UI rect (a
// Canvas below a UI rect is laid out and drawn as a plain part of the canvas above it).
//
// Its rect is the screen in canvas units: screen size / scaleFactor(). With ScaleWithScreenSize
// the canvas keeps the reference resolution's proportions, matching width (match 0), height
// (match 1) or a blend in between:
//   scaleFactor = exp(lerp(ln(screenW / refW), ln(screenH / refH), match))
// Canvases draw in ascending sortingOrder (ties: the one enabled later on top); within a canvas,
// parents draw before children and later siblings on top of earlier ones.
class Canvas : public Component {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

    Canvas() = default;
    ~Canvas() override;

    int sortingOrder = 0;
    ScaleMode scaleMode = ScaleMode::ScaleWithScreenSize;
    glm::vec2 referenceResolution{1080.0f, 1920.0f};
    float matchWidthOrHeight = 0.0f;   // 0: match width, 1: match height
    float constantScaleFactor = 1.0f;  // ConstantPixelSize only

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Canvas units to screen pixels, for the current screen size.
    float scaleFactor() const;
    static float ComputeScaleFactor(glm::vec2 screenSize, glm::vec2 referenceResolution, float match);

    // True when no UI rect is above this canvas: it drives its own rect and is drawn on its own.
    bool isRootCanvas() const;
    RectTransform* rectTransform() const;

    // Resolves every rect of the canvas and runs those of its layout groups whose inputs changed
    // (horizontal pass, then vertical). Done each frame before pointer input and before rendering.
    void UpdateLayout();
    // Graphics to draw, in draw order, after UpdateLayout. Skips inactive objects and disabled
    // graphics; colours carry the canvas groups' alpha (which may be 0).
    void CollectGraphics(std::vector<GraphicDraw>& out);
    // Raycast targets under `screenPoint`, in draw order (the last one is on top), honouring
    // canvas groups' blocksRaycasts. Does not lay out first.
    void Raycast(glm::vec2 screenPoint, std::vector<RaycastResult>& out);

    // Lays out every canvas of the current engine now.
    static void ForceUpdateCanvases();

    // Order of enabling, for ties of sortingOrder.
    uint64_t enableSequence() const { return enableSequence_; }

    // The layout groups of the last layout, in pre-order (see LayoutGroup::RunWhereChanged);
    // kept to spare the allocations.
    struct LayoutTree {
        std::vector<LayoutGroup*> groups;
        std::vector<int> above;
        std::vector<int> end;
    };

private:
    LayoutTree layoutTree_;
    glm::vec3 laidOutFor_{-1.0f};  // the root's width and height and the scale factor of the last layout
    uint64_t enableSequence_ = 0;
    mutable glm::vec2 cachedScreen_{-1.0f};
    mutable glm::vec2 cachedReference_{-1.0f};
    mutable float cachedMatch_ = -1.0f;
    mutable ScaleMode cachedMode_ = ScaleMode::ScaleWithScreenSize;
    mutable float cachedConstant_ = -1.0f;
    mutable float cachedFactor_ = 1.0f;
};

inline constexpr auto kCanvasScaleModeNames =
    MakeEnumNames(std::pair{Canvas::ScaleMode::ConstantPixelSize, "ConstantPixelSize"},
                  std::pair{Canvas::ScaleMode::ScaleWithScreenSize, "ScaleWithScreenSize"});
inline std::string_view ToString(Canvas::ScaleMode v) { return kCanvasScaleModeNames.Name(v); }
inline bool Parse(std::string_view text, Canvas::ScaleMode& out) { return kCanvasScaleModeNames.ParseInto(text, out); }

}  // namespace engine
