/*
 * Registers the HUD's views with the component registry under string names, and ties field names
 * to their members. The registration has to run before a layout that uses these names is built.
 */
#include "game/Views/UI/HudComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/tween/CurveJson.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/Views/UI/BoostButtonView.h"
#include "game/Views/UI/ButtonClickSound.h"
#include "game/Views/UI/PauseButtonView.h"
#include "game/Views/UI/TimerView.h"
#include "game/Views/UI/WeaponReloaderView.h"

namespace game {

// Each name given to Field is a key paired with a member pointer, so renaming the C++ member
// leaves the key unchanged, while changing the string breaks templates that use it.
void RegisterHudComponents() {
    // The HUD's buttons click like every other.
    RegisterButtonClickSound();
    engine::ComponentRegistry::Register<TimerView>("TimerView")
        .Field("fillImage", &TimerView::fillImage)
        .Field("progressBar", &TimerView::progressBar)
        .Field("timeText", &TimerView::timeText)
        .Field("colorProgressBar", &TimerView::colorProgressBar);
    // Only the values set from outside are listed; the managers arrive through Inject and the
    // frame callback from the mediator. A panel or text left unset is reported by the view when it
    // is first needed.
    engine::ComponentRegistry::Register<BoostButtonView>("BoostButtonView")
        .Field("boosterType", &BoostButtonView::boosterType)
        .Field("button", &BoostButtonView::button)
        .Field("boosterSlider", &BoostButtonView::boosterSlider)
        .Field("unlockedPanel", &BoostButtonView::unlockedPanel)
        .Field("lockedPanel", &BoostButtonView::lockedPanel)
        .Field("boosterCountText", &BoostButtonView::boosterCountText)
        .Field("boosterCountPanel", &BoostButtonView::boosterCountPanel)
        .Field("purchaseBoosterPanel", &BoostButtonView::purchaseBoosterPanel)
        .Field("openLvlText", &BoostButtonView::openLvlText);
    engine::ComponentRegistry::Register<WeaponReloaderView>("WeaponReloaderView")
        .Field("progressBar", &WeaponReloaderView::progressBar);
    engine::ComponentRegistry::Register<PauseButtonView>("PauseButtonView").Field("button", &PauseButtonView::button);
}

}  // namespace game
