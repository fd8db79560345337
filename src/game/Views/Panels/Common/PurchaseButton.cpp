/*
 * Shows a price and whether it can be paid, and registers the button's fields for templates.
 */
#include "game/Views/Panels/Common/PurchaseButton.h"

#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace game {

void PurchaseButton::SetPrice(int amount) {
    // Plain digits without grouping: 1500 becomes "1500".
    if (engine::Text* text = price.Get()) text->text = std::to_string(amount);
}

void PurchaseButton::SetState(bool canPurchase) {
    // The two looks are opposites, so with both objects present one shows at a time; either may be
    // missing.
    if (engine::GameObject* on = enabledState.Get()) on->SetActive(canPurchase);
    if (engine::GameObject* off = disabledState.Get()) off->SetActive(!canPurchase);
}

void RegisterPurchaseButton() {
    engine::ComponentRegistry::Register<PurchaseButton>("PurchaseButton")
        .Field("button", &PurchaseButton::button)
        .Field("price", &PurchaseButton::price)
        .Field("enabledState", &PurchaseButton::enabledState)
        .Field("disabledState", &PurchaseButton::disabledState);
}

}  // namespace game
