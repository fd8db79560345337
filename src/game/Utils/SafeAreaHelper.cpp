/*
 * Fits a UI rectangle to the screen's safe area. Awake fetches the object's RectTransform and
 * calls Refresh, which widens the area to the full screen on each constrained axis and passes it
 * to ApplySafeArea if it differs from the one last applied.
 */
#include "game/Utils/SafeAreaHelper.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace game {

void SafeAreaHelper::Awake() {
    currentRectTransform = gameObject().transformAs<engine::RectTransform>();
    Refresh();
}

void SafeAreaHelper::Refresh() {
    engine::Rect area = engine::Screen::safeArea();
    if (constraintX) {
        area.x = 0.0f;
        area.width = static_cast<float>(engine::Screen::width());
    }
    if (constraintY) {
        area.y = 0.0f;
        area.height = static_cast<float>(engine::Screen::height());
    }
    if (area != lastSafeArea) ApplySafeArea(area);
}

void SafeAreaHelper::ApplySafeArea(const engine::Rect& area) {
    engine::RectTransform* rect = currentRectTransform.Get();
    if (!rect) return;
    const float w = static_cast<float>(engine::Screen::width());
    const float h = static_cast<float>(engine::Screen::height());
    // No screen yet (a test without one): nothing to fit, and no division by zero.
    if (w <= 0.0f || h <= 0.0f) return;
    const float right = (area.x + area.width) / w;
    const float top = (area.y + area.height) / h;
    if (useAnchors) {
        // Anchors are fractions of the screen: an area at x = 50, 900 wide, on a screen 1000 wide
        // gives 0.05 and 0.95.
        rect->SetAnchorMin({area.x / w, area.y / h});
        rect->SetAnchorMax({right, top});
    } else {
        const engine::Rect size = rect->rect();
        const glm::vec2 min = rect->offsetMin();
        const glm::vec2 max = rect->offsetMax();
        // A margin that is already larger is kept. With those same numbers and a rectangle 500
        // wide, the left offset becomes at least 25 and the right one at most -25.
        rect->SetOffsetMin({std::max(min.x, area.x / w * size.width), std::max(min.y, area.y / h * size.height)});
        rect->SetOffsetMax(
            {std::min(max.x, -(1.0f - right) * size.width), std::min(max.y, -(1.0f - top) * size.height)});
    }
    // Stored only after a fit, so the early returns above leave a later Refresh free to try again.
    lastSafeArea = area;
}

void RegisterSafeAreaHelper() {
    engine::ComponentRegistry::Register<SafeAreaHelper>("SafeAreaHelper")
        .Field("useAnchors", &SafeAreaHelper::useAnchors)
        .Field("constraintX", &SafeAreaHelper::constraintX)
        .Field("constraintY", &SafeAreaHelper::constraintY);
}

}  // namespace game
