/*
 * Puts the countdown and the refill price into the panel's widgets; a widget whose handle is empty
 * is skipped.
 */
#include "game/Views/Panels/RefillLives/RefillLivesPanelView.h"

#include "engine/ui/Text.h"
#include "game/Utils/TimeText.h"
#include "game/Views/Panels/Common/PurchaseButton.h"

namespace game {

void RefillLivesPanelView::SetTimer(float time) {
    // Truncates rather than rounds, so 59.9 gives 59; zero and negative times give 0.
    const int seconds = time > 0.0f ? static_cast<int>(time) : 0;
    if (engine::Text* text = timerText.Get()) text->text = MinutesSeconds(seconds);
}

void RefillLivesPanelView::SetPriceRefill(int amount) {
    if (PurchaseButton* button = buyButton.Get()) button->SetPrice(amount);
}

}  // namespace game
