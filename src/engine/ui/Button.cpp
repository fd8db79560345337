/*
 * Turns a left click into onClick, checking the button's state when the click arrives.
 */
#include "engine/ui/Button.h"

namespace engine {

Button::~Button() = default;

void Button::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left) return;
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}

}  // namespace engine
