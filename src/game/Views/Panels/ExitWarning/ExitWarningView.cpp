/*
 * Passes the warning's three buttons on as events, wired in Init and unwired in OnDestroy, and
 * leaves their meaning to the listener.
 */
#include "game/Views/Panels/ExitWarning/ExitWarningView.h"

#include "game/Views/Panels/Common/PanelButtons.h"

namespace game {

void ExitWarningView::Init() {
    BasePanelView::Init();
    WireButton(exitButton, this, &ExitWarningView::RaiseExit);
    WireButton(stayButton, this, &ExitWarningView::RaiseStay);
    WireButton(closeButton, this, &ExitWarningView::RaiseClose);
}

// Raises the stay event, not the close one, so back follows whatever is connected to the stay
// button.
void ExitWarningView::OnBackKey() { RaiseStay(); }

void ExitWarningView::OnDestroy() {
    UnwireButton(exitButton, this, &ExitWarningView::RaiseExit);
    UnwireButton(stayButton, this, &ExitWarningView::RaiseStay);
    UnwireButton(closeButton, this, &ExitWarningView::RaiseClose);
    BasePanelView::OnDestroy();
}

}  // namespace game
