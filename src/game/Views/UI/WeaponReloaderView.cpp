/*
 * Runs one linear tween at a time on the gauge's slider, with isReload closing the gate until the
 * tween completes.
 */
#include "game/Views/UI/WeaponReloaderView.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/Slider.h"

namespace game {

void WeaponReloaderView::StartAnimationReload(float time) {
    if (isReload) return;
    engine::Slider* slider = references.Use(*this, progressBar, "progressBar");
    if (!slider) return;
    // Set only once the slider is known to exist: without a tween nothing would clear the flag,
    // and later reloads would be ignored.
    isReload = true;
    slider->SetValue(0.0f);
    engine::Handle<engine::Slider> bar = slider;
    engine::Tweens::To([bar] { return bar ? bar->value() : 1.0f; },
                       [bar](float value) {
                           if (bar) bar->SetValue(value);
                       },
                       1.0f, time)
        .SetEase(engine::Ease::Linear)
        .SetLink(gameObject())
        .OnComplete([this] { isReload = false; });
}

}  // namespace game
