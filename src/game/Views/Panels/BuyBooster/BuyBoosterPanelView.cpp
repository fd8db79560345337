/*
 * Fills the offer's icon, texts and price from plain values; an element whose handle is empty is
 * skipped and the others are still set.
 */
#include "game/Views/Panels/BuyBooster/BuyBoosterPanelView.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Utils/IconSprite.h"
#include "game/Views/Panels/Common/PurchaseButton.h"

namespace game {

void BuyBoosterPanelView::SetBooster(const std::string& icon, const std::string& name, const std::string& description,
                                     int price) {
    if (engine::Image* image = iconBooster.Get()) image->sprite = LoadIconSprite(icon);
    if (engine::Text* text = boosterName.Get()) text->text = name;
    if (engine::Text* text = boosterDescription.Get()) text->text = description;
    // The button formats the number itself, so the price is passed on as an int.
    if (PurchaseButton* button = buyButton.Get()) button->SetPrice(price);
}

}  // namespace game
