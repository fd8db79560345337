#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace game {

// A price button of the offer panels: the price as a whole number, and one of two looks, for a
// player who can pay and one who cannot. It stays clickable in both: the panel checks the
// balance again on the press.
class PurchaseButton final : public engine::Component {
public:
    engine::Handle<engine::Button> button;
    engine::Handle<engine::Text> price;
    engine::Handle<engine::GameObject> enabledState;
    engine::Handle<engine::GameObject> disabledState;

    engine::Button* Button() const { return button.Get(); }
    void SetPrice(int amount);
    // Shows enabledState when the player can pay, disabledState when not.
    void SetState(bool canPurchase);
};

// Makes the button known to panel templates ("PurchaseButton": button, price, enabledState,
// disabledState).
void RegisterPurchaseButton();

}  // namespace game
