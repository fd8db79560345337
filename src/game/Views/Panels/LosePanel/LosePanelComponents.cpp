/*
 * Registers the lose panel's view type under a string name and binds its button and page handles
 * to field names, on top of the fields shared by base panels. The quoted names are what templates
 * refer to, so they must change together with the templates.
 */
#include "game/Views/Panels/LosePanel/LosePanelComponents.h"

#include "engine/ui/Button.h"
#include "game/Views/Panels/Base/PanelFields.h"
#include "game/Views/Panels/Common/PurchaseButton.h"
#include "game/Views/Panels/LosePanel/LosePanelView.h"

namespace game {

void RegisterLosePanelComponents() {
    auto lose = engine::ComponentRegistry::Register<LosePanelView>("LosePanelView");
    DeclareBasePanelFields(lose);
    lose.Field("closeButton", &LosePanelView::closeButton)
        .Field("retryButton", &LosePanelView::retryButton)
        .Field("retryRvButton", &LosePanelView::retryRvButton)
        .Field("reviveButton", &LosePanelView::reviveButton)
        .Field("reviveRvButton", &LosePanelView::reviveRvButton)
        .Field("extraTimePanel", &LosePanelView::extraTimePanel)
        .Field("levelFailedPanel", &LosePanelView::levelFailedPanel);
}

}  // namespace game
