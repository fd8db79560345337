/*
 * Registers the win panel, its stars and the reward panel under the names that templates use, and
 * ties each template field name to a member. The strings are the contract with the templates: a
 * member can be renamed freely, but changing a string cuts off the templates that still use the
 * old one.
 */
#include "game/Views/Panels/WinPanel/WinPanelComponents.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/Views/Panels/Base/PanelFields.h"
#include "game/Views/Panels/RewardPanel/RewardPanelView.h"
#include "game/Views/Panels/WinPanel/Star.h"
#include "game/Views/Panels/WinPanel/WinPanelView.h"

namespace game {

void RegisterWinPanelComponents() {
    using engine::ComponentRegistry;

    ComponentRegistry::Register<Star>("Star").Field("starActive", &Star::starActive);

    auto win = ComponentRegistry::Register<WinPanelView>("WinPanelView");
    // Fields common to the panels come from one shared helper; only the panel's own fields are
    // listed after it.
    DeclareBasePanelFields(win);
    win.Field("progressBar", &WinPanelView::progressBar)
        .Field("timer", &WinPanelView::timer)
        .Field("progressBarCounter", &WinPanelView::progressBarCounter)
        .Field("stars", &WinPanelView::stars)
        .Field("closeButton", &WinPanelView::closeButton)
        .Field("continueButton", &WinPanelView::continueButton);

    auto reward = ComponentRegistry::Register<RewardPanelView>("RewardPanelView");
    DeclareBasePanelFields(reward);
    // The name closeButton is also used by WinPanelView, but here it binds to RewardPanelView's
    // own member.
    reward.Field("claimButton", &RewardPanelView::claimButton)
        .Field("closeButton", &RewardPanelView::closeButton)
        .Field("spriteIcon", &RewardPanelView::spriteIcon)
        .Field("descriptionText", &RewardPanelView::descriptionText)
        .Field("nameText", &RewardPanelView::nameText)
        .Field("amountText", &RewardPanelView::amountText);
}

}  // namespace game
