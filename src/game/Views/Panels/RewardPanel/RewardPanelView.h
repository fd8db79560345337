#pragma once

#include <string>

#include "engine/core/Object.h"
#include "game/Views/Panels/Base/BasePanelView.h"
#include "ioc/Signal.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace game {

// Announces the booster the last win has opened: its icon, name, description and start
// amount. Both buttons (and the back key) dismiss it the same way.
class RewardPanelView : public BasePanelView {
public:
    engine::Handle<engine::Button> claimButton;
    engine::Handle<engine::Button> closeButton;
    engine::Handle<engine::Image> spriteIcon;
    engine::Handle<engine::Text> descriptionText;
    engine::Handle<engine::Text> nameText;
    engine::Handle<engine::Text> amountText;

    ioc::Signal<> AnyButtonClicked;

    // `icon` is an image path ("textures/Boosters/Speed"); the amount shows as "x{amount}".
    void Init(const std::string& icon, const std::string& boosterName, const std::string& boosterDescription,
              int boosterAmount);
    using BasePanelView::Init;

    void OnEnable() override;
    void OnDisable() override;
    // Back dismisses the panel like its close button.
    void OnBackKey() override;

    void OnButtonClicked();
};

}  // namespace game
