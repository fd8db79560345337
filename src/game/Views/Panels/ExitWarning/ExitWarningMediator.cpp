/*
 * Carries out the player's answer to the leave warning. Init connects the view's three events,
 * stay and close to the same handler and exit to OnLeave, and OnRemove disconnects them if Init
 * got that far.
 */
#include "game/Views/Panels/ExitWarning/ExitWarningMediator.h"

#include "game/Core/ScenesLoader.h"
#include "game/Managers/CurrencyManager.h"
#include "game/Views/Panels/ExitWarning/ExitWarningView.h"
#include "ioc/Injector.h"

namespace game {

void ExitWarningMediator::Inject(ioc::Injector& injector) {
    BasePanelMediator::Inject(injector);
    currencyManager = &injector.Get<CurrencyManager>();
}

void ExitWarningMediator::OnRegister() { BasePanelMediator::OnRegister(); }

void ExitWarningMediator::OnRemove() {
    BasePanelMediator::OnRemove();
    // The listeners are added in Init, not in OnRegister, so a mediator removed before Init has
    // none to take off.
    if (!listening) return;
    listening = false;
    ExitWarningView& view = View();
    view.OnStayClick.RemoveListener(this, &ExitWarningMediator::OnClose);
    view.OnCloseClick.RemoveListener(this, &ExitWarningMediator::OnClose);
    view.OnExitClick.RemoveListener(this, &ExitWarningMediator::OnLeave);
}

BasePanelView* ExitWarningMediator::panelView() { return &View(); }

ExitWarningView& ExitWarningMediator::View() const { return viewAs<ExitWarningView>(); }

void ExitWarningMediator::Init(const std::any& sceneData) {
    BasePanelMediator::Init(sceneData);
    ExitWarningView& view = View();
    view.OnStayClick.AddListener(this, &ExitWarningMediator::OnClose);
    view.OnCloseClick.AddListener(this, &ExitWarningMediator::OnClose);
    view.OnExitClick.AddListener(this, &ExitWarningMediator::OnLeave);
    listening = true;
}

void ExitWarningMediator::OnClose() { View().Hide(); }

void ExitWarningMediator::OnLeave() {
    // One leave: a second press while the warning hides would restart twice.
    if (View().IsHiding()) return;
    // The collected coins are dropped before the scene load is asked for, so the restart does not
    // begin with them still counted.
    currencyManager->ClearCollectedSoftCurrency();
    View().Hide();
    // Without a loader the coins are still dropped and the warning still closes, but no scene is
    // loaded.
    if (scenesLoader) scenesLoader->LoadScene(SceneType::LoadingScene, {}, true);
}

}  // namespace game
