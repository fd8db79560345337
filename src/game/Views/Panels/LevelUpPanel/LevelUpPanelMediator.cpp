/*
 * Passes registration and removal straight to the base mediator and supplies it with the concrete
 * view through panelView().
 */
#include "game/Views/Panels/LevelUpPanel/LevelUpPanelMediator.h"

#include "game/Views/Panels/LevelUpPanel/LevelUpPanelView.h"

namespace game {

void LevelUpPanelMediator::Inject(ioc::Injector& injector) {
    BasePanelMediator::Inject(injector);
}

void LevelUpPanelMediator::OnRegister() {
    BasePanelMediator::OnRegister();
}

void LevelUpPanelMediator::OnRemove() {
    BasePanelMediator::OnRemove();
}

BasePanelView* LevelUpPanelMediator::panelView() {
    // The base class works on a BasePanelView, so the typed view is handed over as its base.
    return &levelUpPanelView();
}

LevelUpPanelView& LevelUpPanelMediator::levelUpPanelView() const {
    return viewAs<LevelUpPanelView>();
}

}  // namespace game
