/*
 * Turns presses on the two buttons into events that carry the action's name, leaving the running
 * and unpinning to the listeners.
 */
#include "game/DebugConsole/DebugPinnedButton.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace game {

void DebugPinnedButton::Init(const std::string& name) {
    ButtonName = name;
    if (auto* text = buttonText.Get()) text->text = name;
    // ButtonName is read at the moment of the press, not copied into the lambda.
    if (auto* b = button.Get()) b->onClick.AddListener([this] { ButtonClicked.Invoke(ButtonName); });
    if (auto* b = unPinButton.Get()) b->onClick.AddListener([this] { OnUnpinClicked.Invoke(ButtonName); });
}

void DebugPinnedButton::OnDestroy() {
    if (auto* b = button.Get()) b->onClick.RemoveAllListeners();
    if (auto* b = unPinButton.Get()) b->onClick.RemoveAllListeners();
}

}  // namespace game
