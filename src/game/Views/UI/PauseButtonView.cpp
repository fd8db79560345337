/*
 * Relays taps of the engine button through the OnClick signal, with PressIfUsable as a second way
 * in that obeys the button's state.
 */
#include "game/Views/UI/PauseButtonView.h"

#include "engine/ui/Button.h"

namespace game {

void PauseButtonView::Init() {
    if (engine::Button* tap = references.Use(*this, button, "button")) {
        // Dropping the old listener first lets Init run again without raising OnClick twice per
        // tap.
        tap->onClick.RemoveListener(this, &PauseButtonView::OnButtonClick);
        tap->onClick.AddListener(this, &PauseButtonView::OnButtonClick);
    }
}

void PauseButtonView::OnButtonClick() { OnClick.Dispatch(); }

void PauseButtonView::PressIfUsable() {
    const engine::Button* tap = button.Get();
    // Calling OnButtonClick directly bypasses the button's own checks, so they are repeated here.
    if (tap && tap->isActiveAndEnabled() && tap->IsInteractable()) OnButtonClick();
}

void PauseButtonView::DisableButton() {
    if (engine::Button* tap = references.Use(*this, button, "button")) tap->SetInteractable(false);
}

void PauseButtonView::OnDestroy() {
    if (engine::Button* tap = button.Get()) tap->onClick.RemoveListener(this, &PauseButtonView::OnButtonClick);
    View::OnDestroy();
}

}  // namespace game
