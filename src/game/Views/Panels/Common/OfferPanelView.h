#pragma once

#include "engine/core/Object.h"
#include "game/Views/Panels/Base/BasePanelView.h"
#include "ioc/Signal.h"

namespace engine {
class Button;
}

namespace game {

class PurchaseButton;

// What the two offer panels share: a close button, a video button and a price button, passed on
// as events (the mediator does the work); back closes the offer.
class OfferPanelView : public BasePanelView {
public:
    engine::Handle<engine::Button> closeButton;
    engine::Handle<engine::Button> watchRv;
    engine::Handle<PurchaseButton> buyButton;

    ioc::Signal<> OnClickRv;
    ioc::Signal<> OnClickBuy;
    ioc::Signal<> OnCloseClick;

    void Init() override;
    void OnBackKey() override;
    void OnDestroy() override;

    void SetButtonState(bool isCanPurchase);

private:
    void RaiseRv() { OnClickRv.Dispatch(); }
    void RaiseBuy() { OnClickBuy.Dispatch(); }
    void RaiseClose() { OnCloseClick.Dispatch(); }
};

}  // namespace game
