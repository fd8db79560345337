/*
 * Registers four panel view types with the component registry and binds their handles to the names
 * templates use. Each type first gets the fields shared by base panels, then its own. The two
 * offer panels go through a common helper, so their close, video and buy buttons carry the same
 * names.
 */
#include "game/Views/Panels/PausePanel/PauseAndOfferComponents.h"

#include "game/Views/Panels/Base/PanelFields.h"
#include "game/Views/Panels/BuyBooster/BuyBoosterPanelView.h"
#include "game/Views/Panels/Common/OfferPanelView.h"
#include "game/Views/Panels/Common/PurchaseButton.h"
#include "game/Views/Panels/ExitWarning/ExitWarningView.h"
#include "game/Views/Panels/PausePanel/PausePanelView.h"
#include "game/Views/Panels/RefillLives/RefillLivesPanelView.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

namespace {

// V has to derive from OfferPanelView, because the bound members belong to that class. The base
// panel fields are declared in here too, so callers must not declare them again.
template <class V>
void DeclareOfferPanelFields(engine::ComponentTypeBuilder<V>& builder) {
    DeclareBasePanelFields(builder);
    builder.Field("closeButton", &OfferPanelView::closeButton)
        .Field("watchRv", &OfferPanelView::watchRv)
        .Field("buyButton", &OfferPanelView::buyButton);
}

}  // namespace

void RegisterPauseAndOfferComponents() {
    using engine::ComponentRegistry;

    auto pause = ComponentRegistry::Register<PausePanelView>("PausePanelView");
    DeclareBasePanelFields(pause);
    pause.Field("continueButton", &PausePanelView::continueButton)
        .Field("settingsButton", &PausePanelView::settingsButton)
        .Field("exitButton", &PausePanelView::exitButton)
        .Field("hideButton", &PausePanelView::hideButton);

    // The exit warning is no offer panel: it declares the base fields directly and binds a close
    // button of its own.
    auto exitWarning = ComponentRegistry::Register<ExitWarningView>("ExitWarningView");
    DeclareBasePanelFields(exitWarning);
    exitWarning.Field("closeButton", &ExitWarningView::closeButton)
        .Field("exitButton", &ExitWarningView::exitButton)
        .Field("stayButton", &ExitWarningView::stayButton);

    auto refill = ComponentRegistry::Register<RefillLivesPanelView>("RefillLivesPanelView");
    DeclareOfferPanelFields(refill);
    // With the three offer buttons from the helper, this makes four fields beyond the base ones.
    refill.Field("timerText", &RefillLivesPanelView::timerText);

    auto buyBooster = ComponentRegistry::Register<BuyBoosterPanelView>("BuyBoosterPanelView");
    DeclareOfferPanelFields(buyBooster);
    // The icon, name and description come on top of the three offer buttons, six fields beyond the
    // base ones.
    buyBooster.Field("iconBooster", &BuyBoosterPanelView::iconBooster)
        .Field("boosterName", &BuyBoosterPanelView::boosterName)
        .Field("boosterDescription", &BuyBoosterPanelView::boosterDescription);
}

}  // namespace game
