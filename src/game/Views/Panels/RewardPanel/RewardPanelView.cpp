/*
 * Fills the booster card and funnels the claim button, the close button and the back key into the
 * single AnyButtonClicked signal. The view does not hide itself on a press; that is left to
 * whoever listens to the signal. The button listeners are added on enable and removed on disable.
 */
#include "game/Views/Panels/RewardPanel/RewardPanelView.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Utils/IconSprite.h"

namespace game {

void RewardPanelView::Init(const std::string& icon, const std::string& boosterName,
                           const std::string& boosterDescription, int boosterAmount) {
    if (engine::Image* image = spriteIcon.Get()) {
        // The result is assigned even when it is empty, so a bad path clears the previous icon and
        // logs a warning.
        image->sprite = LoadIconSprite(icon);
        if (!image->sprite) engine::Log::Warning(fmt::format("RewardPanelView: no booster icon at '{}'", icon));
    }
    if (engine::Text* text = nameText.Get()) text->text = boosterName;
    if (engine::Text* text = descriptionText.Get()) text->text = boosterDescription;
    // An amount of 3 reads "x3".
    if (engine::Text* text = amountText.Get()) text->text = fmt::format("x{0}", boosterAmount);
}

void RewardPanelView::OnEnable() {
    BasePanelView::OnEnable();
    if (engine::Button* button = claimButton.Get()) button->onClick.AddListener(this, &RewardPanelView::OnButtonClicked);
    if (engine::Button* button = closeButton.Get()) button->onClick.AddListener(this, &RewardPanelView::OnButtonClicked);
}

void RewardPanelView::OnDisable() {
    // Mirrors OnEnable: a panel that is switched off and on again would otherwise add the same
    // listeners a second time.
    if (engine::Button* button = claimButton.Get())
        button->onClick.RemoveListener(this, &RewardPanelView::OnButtonClicked);
    if (engine::Button* button = closeButton.Get())
        button->onClick.RemoveListener(this, &RewardPanelView::OnButtonClicked);
    BasePanelView::OnDisable();
}

void RewardPanelView::OnBackKey() {
    OnButtonClicked();
}

void RewardPanelView::OnButtonClicked() {
    AnyButtonClicked.Dispatch();
}

}  // namespace game
