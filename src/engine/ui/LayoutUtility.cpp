/*
 * Answers how much room a UI object asks for along one axis by polling the layout sources cached
 * in its RectTransform::UiParts. Each size query runs the same selection, Property, with a small
 * lambda that picks the width or height getter. Nothing is stored here, so a result is as current
 * as the sources themselves.
 */
#include "engine/ui/LayoutUtility.h"

#include <algorithm>

#include "engine/ui/ILayoutElement.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// Picks one value among the sources: the highest layoutPriority wins, and equal priorities give
// the larger value. With (priority 0, 50), (1, 30) and (1, 40), the 30 replaces the 50 despite
// being smaller, then the tie raises it to 40.
template <class Read>
float Property(const RectTransform::UiParts& parts, float fallback, Read read) {
    float best = fallback;
    int bestPriority = -1000000;
    bool found = false;
    for (int i = 0; i < parts.layoutSourceCount; ++i) {
        const ILayoutElement* source = parts.layoutSources[static_cast<size_t>(i)];
        if (!source->layoutActive()) continue;
        const float v = read(*source);
        // A negative value means the source has no opinion, so its priority must not count either.
        // Zero is a real answer and can beat a larger value of lower priority.
        if (v < 0.0f) continue;
        const int priority = source->layoutPriority();
        if (!found || priority > bestPriority) {
            best = v;
            bestPriority = priority;
            found = true;
        } else if (priority == bestPriority && v > best) {
            best = v;
        }
    }
    return best;
}

}  // namespace

float LayoutUtility::GetMinSize(const RectTransform& rect, int axis) {
    return axis == 0 ? Property(rect.uiParts(), 0.0f, [](const ILayoutElement& e) { return e.minWidth(); })
                     : Property(rect.uiParts(), 0.0f, [](const ILayoutElement& e) { return e.minHeight(); });
}

float LayoutUtility::GetPreferredSize(const RectTransform& rect, int axis) {
    const float preferred =
        axis == 0
            ? Property(rect.uiParts(), 0.0f, [](const ILayoutElement& e) { return e.preferredWidth(); })
            : Property(rect.uiParts(), 0.0f, [](const ILayoutElement& e) { return e.preferredHeight(); });
    // A min of 80 with a preferred size of 60 gives 80.
    return std::max(GetMinSize(rect, axis), preferred);
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rect, int axis) {
    return axis == 0
               ? Property(rect.uiParts(), 0.0f, [](const ILayoutElement& e) { return e.flexibleWidth(); })
               : Property(rect.uiParts(), 0.0f, [](const ILayoutElement& e) { return e.flexibleHeight(); });
}

void LayoutUtility::GetSizes(const RectTransform& rect, int axis, float& min, float& preferred,
                             float& flexible) {
    const auto& parts = rect.uiParts();
    // Both paths write all three outputs, so callers may pass uninitialised variables.
    if (parts.layoutSourceCount == 0) {
        min = preferred = flexible = 0.0f;
        return;
    }
    if (axis == 0) {
        min = Property(parts, 0.0f, [](const ILayoutElement& e) { return e.minWidth(); });
        preferred = Property(parts, 0.0f, [](const ILayoutElement& e) { return e.preferredWidth(); });
        flexible = Property(parts, 0.0f, [](const ILayoutElement& e) { return e.flexibleWidth(); });
    } else {
        min = Property(parts, 0.0f, [](const ILayoutElement& e) { return e.minHeight(); });
        preferred = Property(parts, 0.0f, [](const ILayoutElement& e) { return e.preferredHeight(); });
        flexible = Property(parts, 0.0f, [](const ILayoutElement& e) { return e.flexibleHeight(); });
    }
    // Must follow both queries, since min and preferred may come from different sources.
    preferred = std::max(min, preferred);
}

bool LayoutUtility::IgnoresLayout(const RectTransform& rect) {
    const LayoutElement* e = rect.uiParts().layoutElement;
    // A disabled LayoutElement has no say, whatever its ignoreLayout holds.
    return e && e->enabled() && e->ignoreLayout;
}

}  // namespace engine
