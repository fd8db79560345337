/*
 * Connects the level's win, loss and revive signals to the HUD view. The listeners live from
 * OnRegister to OnRemove, and a signal the injector does not provide is left out, so the HUD then
 * just does not react to it.
 */
#include "game/Views/Panels/GamePanel/GamePanelMediator.h"

#include "game/Core/Config.h"
#include "game/Core/Signals.h"
#include "game/Managers/ProgressManager.h"
#include "game/Views/Panels/GamePanel/GamePanelView.h"
#include "ioc/Injector.h"

namespace game {

void GamePanelMediator::Inject(ioc::Injector& injector) {
    BasePanelMediator::Inject(injector);
    progressManager = injector.GetPtr<ProgressManager>();
    winLevelSignal = injector.GetPtr<WinLevelSignal>();
    loseLevelSignal = injector.GetPtr<LoseLevelSignal>();
    reviveSignal = injector.GetPtr<ReviveSignal>();
    config = injector.GetPtr<Config>();
}

GamePanelView& GamePanelMediator::view() const {
    return viewAs<GamePanelView>();
}

BasePanelView* GamePanelMediator::panelView() {
    return &view();
}

void GamePanelMediator::OnRegister() {
    BasePanelMediator::OnRegister();
    if (winLevelSignal) winLevelSignal->AddListener(this, &GamePanelMediator::OnWinLevel);
    if (loseLevelSignal) loseLevelSignal->AddListener(this, &GamePanelMediator::OnLoseLevel);
    if (reviveSignal) reviveSignal->AddListener(this, &GamePanelMediator::OnRevive);
}

// Mirrors OnRegister in reverse: the signals are left first, then the base class cleans up.
void GamePanelMediator::OnRemove() {
    if (winLevelSignal) winLevelSignal->RemoveListener(this, &GamePanelMediator::OnWinLevel);
    if (loseLevelSignal) loseLevelSignal->RemoveListener(this, &GamePanelMediator::OnLoseLevel);
    if (reviveSignal) reviveSignal->RemoveListener(this, &GamePanelMediator::OnRevive);
    BasePanelMediator::OnRemove();
}

void GamePanelMediator::OnWinLevel() {
    view().Hide();
}

// The reason makes no difference to the HUD. The panel is faded rather than hidden, so OnRevive
// can bring the same one back by raising its alpha.
void GamePanelMediator::OnLoseLevel(LoseReason /*reason*/) {
    view().SetAlfa(0.0f);
}

void GamePanelMediator::OnRevive() {
    view().SetAlfa(1.0f);
}

}  // namespace game
