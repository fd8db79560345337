/*
 * Turns presses on the main and pin buttons into events that carry the button's name, so one
 * listener can serve several buttons. Init connects the presses; OnDestroy removes the listeners,
 * which capture this.
 */
#include "game/DebugConsole/DebugButton.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace game {

// withPin must be set before this call, and a second call would add the press listeners again.
void DebugButton::Init(const std::string& name, bool isPinned) {
    ButtonName = name;
    IsPinned = isPinned;
    if (auto* text = buttonText.Get()) text->text = name;
    if (auto* b = button.Get()) b->onClick.AddListener([this] { ButtonClicked.Invoke(ButtonName); });
    if (auto* pin = pinButton.Get()) {
        pin->gameObject().SetActive(withPin);
        if (withPin) pin->onClick.AddListener([this] { FlipPin(); });
    }
    ShowPin();
}

void DebugButton::FlipPin() {
    if (!withPin) return;
    IsPinned = !IsPinned;
    ShowPin();
    PinnedStatusChanged.Invoke(ButtonName, IsPinned);
}

void DebugButton::ShowPin() {
    if (auto* text = pinButtonText.Get()) text->text = IsPinned ? "unpin" : "pin";
}

void DebugButton::OnDestroy() {
    if (auto* b = button.Get()) b->onClick.RemoveAllListeners();
    if (auto* pin = pinButton.Get()) pin->onClick.RemoveAllListeners();
}

}  // namespace game
