/*
 * Turns button presses on the lose panel into signals and switches between its two pages. Init and
 * Unwire walk the same button table through ForEachButton, with the wired flag keeping the two in
 * step. The mediator calls Init first, then one of the Show methods; the view keeps no record of
 * which page is up.
 */
#include "game/Views/Panels/LosePanel/LosePanelView.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/Views/Panels/Common/PurchaseButton.h"

namespace game {

namespace {

// The coin revive is a PurchaseButton that holds the real button inside, so either one may be
// absent; null makes ForEachButton skip it.
engine::Button* ReviveButtonOf(const engine::Handle<PurchaseButton>& handle) {
    PurchaseButton* purchase = handle.Get();
    return purchase ? purchase->Button() : nullptr;
}

}  // namespace

template <class F>
void LosePanelView::ForEachButton(F each) {
    using Method = void (LosePanelView::*)();
    // The one list of button and handler pairs. A new button added here is both wired and unwired;
    // the handles are read afresh on each call.
    const std::pair<engine::Button*, Method> buttons[] = {
        {closeButton.Get(), &LosePanelView::CloseClicked},
        {retryButton.Get(), &LosePanelView::RetryClicked},
        {retryRvButton.Get(), &LosePanelView::RetryRvClicked},
        {ReviveButtonOf(reviveButton), &LosePanelView::ReviveClicked},
        {reviveRvButton.Get(), &LosePanelView::ReviveRvClicked},
    };
    for (const auto& [button, method] : buttons) {
        if (button) each(*button, method);
    }
}

void LosePanelView::Init() {
    if (wired) return;
    wired = true;
    ForEachButton([this](engine::Button& button, auto method) { button.onClick.AddListener(this, method); });
}

void LosePanelView::Unwire() {
    if (!wired) return;
    wired = false;
    ForEachButton(
        [this](engine::Button& button, auto method) { button.onClick.RemoveListener(this, method); });
}

void LosePanelView::ShowExtraTimePanel(bool isEnoughMoney, int price) {
    if (engine::GameObject* page = extraTimePanel.Get()) page->SetActive(true);
    if (engine::GameObject* page = levelFailedPanel.Get()) page->SetActive(false);
    // The price is set even when the coins fall short, so the player still sees the cost.
    if (PurchaseButton* revive = reviveButton.Get()) {
        revive->SetState(isEnoughMoney);
        revive->SetPrice(price);
    }
}

void LosePanelView::ShowLevelFailedPanel() {
    if (engine::GameObject* page = extraTimePanel.Get()) page->SetActive(false);
    if (engine::GameObject* page = levelFailedPanel.Get()) page->SetActive(true);
}

void LosePanelView::OnBackKey() {
    if (!IsHiding()) OnCloseClick.Dispatch();
}

void LosePanelView::OnDestroy() {
    Unwire();
    BasePanelView::OnDestroy();
}

}  // namespace game
