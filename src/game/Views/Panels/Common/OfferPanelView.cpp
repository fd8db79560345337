/*
 * Turns the clicks of the three buttons into the view's events, from Init until OnDestroy.
 * WireButton has one form for plain buttons and one for the price button, so buyButton is wired
 * like the others.
 */
#include "game/Views/Panels/Common/OfferPanelView.h"

#include "game/Views/Panels/Common/PanelButtons.h"
#include "game/Views/Panels/Common/PurchaseButton.h"

namespace game {

void OfferPanelView::Init() {
    BasePanelView::Init();
    WireButton(watchRv, this, &OfferPanelView::RaiseRv);
    WireButton(closeButton, this, &OfferPanelView::RaiseClose);
    WireButton(buyButton, this, &OfferPanelView::RaiseBuy);
}

// Raises the same event as the close button, so the listener treats both alike.
void OfferPanelView::OnBackKey() { RaiseClose(); }

void OfferPanelView::OnDestroy() {
    UnwireButton(watchRv, this, &OfferPanelView::RaiseRv);
    UnwireButton(closeButton, this, &OfferPanelView::RaiseClose);
    UnwireButton(buyButton, this, &OfferPanelView::RaiseBuy);
    BasePanelView::OnDestroy();
}

void OfferPanelView::SetButtonState(bool isCanPurchase) {
    if (PurchaseButton* button = buyButton.Get()) button->SetState(isCanPurchase);
}

}  // namespace game
