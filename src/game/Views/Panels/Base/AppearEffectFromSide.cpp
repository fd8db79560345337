/*
 * Slides a rectangle between its starting position and a point hideRange away. Awake records that
 * position, and Show and Hide compute their offsets from it, so repeated slides don't drift.
 */
#include "game/Views/Panels/Base/AppearEffectFromSide.h"

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"

namespace game {

namespace {
engine::Tween MoveTo(engine::Transform& rect, const glm::vec3& position, float duration) {
    engine::Tweens::Kill(&rect);
    return engine::TweenLocalPosition(rect, position, duration);
}
}  // namespace

glm::vec3 UnitOrZero(const glm::vec3& v) {
    const float length = glm::length(v);
    // Guards against dividing by zero; (3, 4, 0) has length 5 and gives (0.6, 0.8, 0).
    return length < 0.00001f ? glm::vec3(0.0f) : v / length;
}

void AppearEffectFromSide::Awake() {
    rt = gameObject().GetComponent<engine::RectTransform>();
    if (rt) startPosition = rt->localPosition();
}

void AppearEffectFromSide::Show() {
    engine::RectTransform* rect = rt.Get();
    if (!rect) return;
    // With start (10, 20, 0), showSide (0, 2, 0) and hideRange 1000 it begins at (10, 1020, 0); a
    // zero side means no movement.
    rect->SetLocalPosition(startPosition + UnitOrZero(showSide) * hideRange);
    engine::Tween tween = MoveTo(*rect, startPosition, showDuration);
    PlayAsShow(tween);
}

float AppearEffectFromSide::Hide() {
    engine::RectTransform* rect = rt.Get();
    if (!rect) return HideSeconds();
    engine::Tween tween = MoveTo(*rect, startPosition + UnitOrZero(hideSide) * hideRange, hideDuration);
    return PlayAsHide(tween);
}

}  // namespace game
