/*
 * Registers the panel views, appear effects and upgrade button with the component registry under
 * fixed names, and lists the fields each one exposes. Fields shared by a family are declared
 * through one helper per family, called on each type's own builder.
 */
#include "game/Views/Panels/Base/PanelComponents.h"

#include "engine/ui/Button.h"
#include "game/Views/Panels/Base/AppearEffectAlphaCanvas.h"
#include "game/Views/Panels/Base/AppearEffectAlphaImage.h"
#include "game/Views/Panels/Base/AppearEffectFromSide.h"
#include "game/Views/Panels/Base/AppearEffectScale.h"
#include "game/Views/Panels/Base/PanelFields.h"
#include "game/Views/Panels/LevelUpPanel/LevelUpPanelView.h"
#include "game/Views/Panels/LevelUpPanel/UpgradeButton.h"
#include "game/Views/UI/ButtonClickSound.h"

namespace game {

void RegisterPanelComponents() {
    using engine::ComponentRegistry;
    // Every button of every panel carries one.
    RegisterButtonClickSound();

    auto base = ComponentRegistry::Register<BasePanelView>("BasePanelView");
    DeclareBasePanelFields(base);

    // Targets (group, image, rectangle) and start values are taken from the object at Awake.
    auto alphaCanvas = ComponentRegistry::Register<AppearEffectAlphaCanvas>("AppearEffectAlphaCanvas");
    DeclareAppearEffectFields(alphaCanvas);
    auto alphaImage = ComponentRegistry::Register<AppearEffectAlphaImage>("AppearEffectAlphaImage");
    DeclareAppearEffectFields(alphaImage);
    auto fromSide = ComponentRegistry::Register<AppearEffectFromSide>("AppearEffectFromSide");
    DeclareAppearEffectFields(fromSide);
    // Directions may have any nonzero length, as the effect normalises them; hideRange alone sets
    // the distance.
    fromSide.Field("showSide", &AppearEffectFromSide::showSide)
        .Field("hideSide", &AppearEffectFromSide::hideSide)
        .Field("hideRange", &AppearEffectFromSide::hideRange);
    auto scale = ComponentRegistry::Register<AppearEffectScale>("AppearEffectScale");
    DeclareAppearEffectFields(scale);

    // Takes neither family helper, so both its fields are listed directly.
    ComponentRegistry::Register<UpgradeButton>("UpgradeButton")
        .Field("button", &UpgradeButton::button)
        .Field("upgradeType", &UpgradeButton::upgradeType);
    auto levelUp = ComponentRegistry::Register<LevelUpPanelView>("LevelUpPanelView");
    // The base fields are declared again here, because the builder above belongs to BasePanelView
    // alone.
    DeclareBasePanelFields(levelUp);
    levelUp.Field("upgradeButtons", &LevelUpPanelView::upgradeButtons);
}

}  // namespace game
