/*
 * Clamps a group's own alpha and works out a subtree's final alpha by multiplying group alphas up
 * the transform chain.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

CanvasGroup::~CanvasGroup() = default;

void CanvasGroup::SetAlpha(float value) {
    alpha_ = std::clamp(value, 0.0f, 1.0f);
}

float CanvasGroup::effectiveAlpha() const {
    float a = 1.0f;
    for (const Transform* t = &transform(); t; t = t->parent()) {
        const CanvasGroup* g = t->gameObject().GetComponent<CanvasGroup>();
        if (!g || !g->enabled()) continue;
        a *= g->alpha_;
        // Tested after the multiply, so this group's own alpha still counts.
        if (g->ignoreParentGroups) break;
    }
    return a;
}

}  // namespace engine
