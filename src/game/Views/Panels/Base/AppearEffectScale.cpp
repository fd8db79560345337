/*
 * Tweens a rectangle's local scale between zero and the scale recorded in Awake, killing the
 * earlier tween on it first.
 */
#include "game/Views/Panels/Base/AppearEffectScale.h"

#include "engine/core/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"

namespace game {

namespace {
engine::Tween ScaleTo(engine::Transform& rect, const glm::vec3& scale, float duration) {
    engine::Tweens::Kill(&rect);
    return engine::TweenScale(rect, scale, duration);
}
}  // namespace

void AppearEffectScale::Awake() {
    rt = gameObject().GetComponent<engine::RectTransform>();
    // Must be read before the first Show, which sets the scale to zero and would lose it.
    if (rt) origScale = rt->localScale();
}

void AppearEffectScale::Show() {
    engine::RectTransform* rect = rt.Get();
    if (!rect) return;
    rect->SetLocalScale(glm::vec3(0.0f));
    engine::Tween tween = ScaleTo(*rect, origScale, showDuration);
    PlayAsShow(tween);
}

float AppearEffectScale::Hide() {
    engine::RectTransform* rect = rt.Get();
    if (!rect) return HideSeconds();
    // Starts from the current scale, so hiding halfway through a show shrinks from there.
    engine::Tween tween = ScaleTo(*rect, glm::vec3(0.0f), hideDuration);
    return PlayAsHide(tween);
}

}  // namespace game
