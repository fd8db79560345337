#pragma once

#include "engine/core/Object.h"
#include "game/Views/UI/ReferenceWarnings.h"
#include "ioc/View.h"

namespace engine {
class Slider;
}

namespace game {

// The HUD's reload gauge: fills from empty to full over the plane's reload.
class WeaponReloaderView final : public ioc::View {
public:
    // Range 0 to 1.
    engine::Handle<engine::Slider> progressBar;
    // A fill is running; reloads announced meanwhile are ignored.
    bool isReload = false;

    // Fills the gauge over `time` seconds of game time, linearly, unless a fill is running.
    void StartAnimationReload(float time);

private:
    ReferenceWarnings references{"WeaponReloaderView"};
};

}  // namespace game
