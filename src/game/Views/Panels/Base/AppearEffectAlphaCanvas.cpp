/*
 * Fades a canvas group by tweening its alpha; the group is looked up once in Awake, and Show and
 * Hide both build on FadeTo.
 */
#include "game/Views/Panels/Base/AppearEffectAlphaCanvas.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"

namespace game {

namespace {
// Kills what still runs on the target; linked to its object, so it dies with the panel.
engine::Tween FadeTo(engine::CanvasGroup& group, float alpha, float duration) {
    engine::Tweens::Kill(&group);
    return engine::Tweens::To([target = &group] { return target->alpha(); },
                              [target = &group](float a) { target->SetAlpha(a); }, alpha, duration)
        .SetOwner(group);
}
}  // namespace

void AppearEffectAlphaCanvas::Awake() {
    canvasGroup = gameObject().GetComponent<engine::CanvasGroup>();
}

void AppearEffectAlphaCanvas::Show() {
    engine::CanvasGroup* group = canvasGroup.Get();
    if (!group) return;
    // Set at once, so the group is already invisible while showDelay passes.
    group->SetAlpha(0.0f);
    engine::Tween tween = FadeTo(*group, 1.0f, showDuration);
    PlayAsShow(tween);
}

float AppearEffectAlphaCanvas::Hide() {
    engine::CanvasGroup* group = canvasGroup.Get();
    // Without a group nothing fades, but the caller still gets the full hide time to wait.
    if (!group) return HideSeconds();
    engine::Tween tween = FadeTo(*group, 0.0f, hideDuration);
    return PlayAsHide(tween);
}

}  // namespace game
