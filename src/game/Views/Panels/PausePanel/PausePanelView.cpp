/*
 * Passes the pause menu's four buttons on as events, and treats the back key as a press on
 * continue. Each button and handler pair wired in Init has to appear again in OnDestroy, or its
 * listener would stay attached.
 */
#include "game/Views/Panels/PausePanel/PausePanelView.h"

#include "game/Views/Panels/Common/PanelButtons.h"

namespace game {

void PausePanelView::Init() {
    WireButton(continueButton, this, &PausePanelView::RaiseContinue);
    WireButton(settingsButton, this, &PausePanelView::RaiseSettings);
    WireButton(exitButton, this, &PausePanelView::RaiseExit);
    WireButton(hideButton, this, &PausePanelView::RaiseHide);
}

void PausePanelView::OnBackKey() { RaiseContinue(); }

void PausePanelView::OnDestroy() {
    UnwireButton(continueButton, this, &PausePanelView::RaiseContinue);
    UnwireButton(settingsButton, this, &PausePanelView::RaiseSettings);
    UnwireButton(exitButton, this, &PausePanelView::RaiseExit);
    UnwireButton(hideButton, this, &PausePanelView::RaiseHide);
    BasePanelView::OnDestroy();
}

}  // namespace game
