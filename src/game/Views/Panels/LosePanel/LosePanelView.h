#pragma once

#include "engine/core/Object.h"
#include "game/Views/Panels/Base/BasePanelView.h"
#include "ioc/Signal.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace game {

class PurchaseButton;

// The lost level's panel: an extra-time page (revive for coins or for a video) and a
// level-failed page (retry, retry with a video, back to the lobby). The view only turns presses
// into its five events; the mediator decides what they do.
class LosePanelView : public BasePanelView {
public:
    engine::Handle<engine::Button> closeButton;
    engine::Handle<engine::Button> retryButton;
    engine::Handle<engine::Button> retryRvButton;
    engine::Handle<PurchaseButton> reviveButton;
    engine::Handle<engine::Button> reviveRvButton;
    engine::Handle<engine::GameObject> extraTimePanel;
    engine::Handle<engine::GameObject> levelFailedPanel;

    ioc::Signal<> OnCloseClick;
    ioc::Signal<> OnRetryClick;
    ioc::Signal<> OnRetryRvClick;
    ioc::Signal<> OnReviveClick;
    ioc::Signal<> OnReviveRvClick;

    // Wires the five buttons to the events; a second call does not wire them twice.
    void Init() override;
    void ShowExtraTimePanel(bool isEnoughMoney, int price);
    void ShowLevelFailedPanel();
    // Back means the close button of whichever page is up.
    void OnBackKey() override;
    void OnDestroy() override;

private:
    void CloseClicked() { OnCloseClick.Dispatch(); }
    void RetryClicked() { OnRetryClick.Dispatch(); }
    void RetryRvClicked() { OnRetryRvClick.Dispatch(); }
    void ReviveClicked() { OnReviveClick.Dispatch(); }
    void ReviveRvClicked() { OnReviveRvClick.Dispatch(); }
    void Unwire();
    // Calls each(button, handler) for every button the template set.
    template <class F>
    void ForEachButton(F each);

    bool wired = false;
};

}  // namespace game
