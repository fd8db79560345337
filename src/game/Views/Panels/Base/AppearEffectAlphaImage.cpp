/*
 * Fades an image by tweening only the alpha of its colour; Awake must run first, as it supplies
 * both the image and the colour that Show restores.
 */
#include "game/Views/Panels/Base/AppearEffectAlphaImage.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"

namespace game {

namespace {
// Kills what still runs on the target; linked to its object, so it dies with the panel.
engine::Tween FadeTo(engine::Image& image, float alpha, float duration) {
    engine::Tweens::Kill(&image);
    return engine::Tweens::To([target = &image] { return target->color.a; },
                              [target = &image](float a) { target->color.a = a; }, alpha, duration)
        .SetOwner(image);
}
}  // namespace

void AppearEffectAlphaImage::Awake() {
    image = gameObject().GetComponent<engine::Image>();
    if (image) startColor = image->color;
}

void AppearEffectAlphaImage::Show() {
    engine::Image* target = image.Get();
    if (!target) return;
    // Puts back the original red, green and blue and hides the image before the delay starts.
    target->color = glm::vec4(startColor.r, startColor.g, startColor.b, 0.0f);
    // The fade ends at 1, not at startColor.a: an image that began at 0.5 ends fully opaque.
    engine::Tween tween = FadeTo(*target, 1.0f, showDuration);
    PlayAsShow(tween);
}

float AppearEffectAlphaImage::Hide() {
    engine::Image* target = image.Get();
    if (!target) return HideSeconds();
    engine::Tween tween = FadeTo(*target, 0.0f, hideDuration);
    return PlayAsHide(tween);
}

}  // namespace game
