/*
 * Sells lives for coins or a video and keeps the panel's price, buy button and timer current. Init
 * fills the view and subscribes to its events and to two injected signals, stamina and currency;
 * OnRemove detaches all five listeners. A purchase or a finished video changes the stamina and
 * then closes the panel through HidePanel. While a video runs, blockInput makes buy, watch and
 * close do nothing.
 */
#include "game/Views/Panels/RefillLives/RefillLivesPanelMediator.h"

#include <chrono>
#include <string>

#include "engine/platform/Platform.h"
#include "engine/platform/PublisherSdk.h"
#include "game/Ads/AdPlacements.h"
#include "game/Configs/BalanceConfig.h"
#include "game/Core/Config.h"
#include "game/Managers/CurrencyManager.h"
#include "game/Managers/IStaminaService.h"
#include "game/Views/Panels/RefillLives/RefillLivesPanelView.h"
#include "ioc/Injector.h"

namespace game {

void RefillLivesPanelMediator::Inject(ioc::Injector& injector) {
    BasePanelMediator::Inject(injector);
    config = injector.GetPtr<Config>();
    staminaService = &injector.Get<IStaminaService>();
    currencyManager = &injector.Get<CurrencyManager>();
    staminaChangedSignal = &injector.Get<StaminaChangedSignal>();
    onCurrencyAmountUpdatedSignal = &injector.Get<OnCurrencyAmountUpdatedSignal>();
}

void RefillLivesPanelMediator::OnRegister() { BasePanelMediator::OnRegister(); }

void RefillLivesPanelMediator::OnRemove() {
    BasePanelMediator::OnRemove();
    // Init may not have run, in which case there is nothing to detach.
    if (!listening) return;
    listening = false;
    RefillLivesPanelView& view = View();
    view.OnCloseClick.RemoveListener(this, &RefillLivesPanelMediator::HidePanel);
    view.OnClickRv.RemoveListener(this, &RefillLivesPanelMediator::OnWatchVideo);
    view.OnClickBuy.RemoveListener(this, &RefillLivesPanelMediator::OnPurchase);
    // These two signals come from the injector and not from the view, so a listener left behind
    // could be called after the panel is gone.
    staminaChangedSignal->RemoveListener(this, &RefillLivesPanelMediator::OnStaminaChanged);
    onCurrencyAmountUpdatedSignal->RemoveListener(this, &RefillLivesPanelMediator::RefreshPurchaseButton);
}

BasePanelView* RefillLivesPanelMediator::panelView() { return &View(); }

RefillLivesPanelView& RefillLivesPanelMediator::View() const { return viewAs<RefillLivesPanelView>(); }

int RefillLivesPanelMediator::Cost() const {
    const BalanceConfig* balance = config ? config->BalanceConfig() : nullptr;
    // Falls back to the default in BalanceConfig when no config is found. The price shown, the
    // button state and the charge all come from this method.
    return balance ? balance->costRefillLives : BalanceConfig{}.costRefillLives;
}

void RefillLivesPanelMediator::Init(const std::any& sceneData) {
    BasePanelMediator::Init(sceneData);
    // Sets the button's first state by hand; later changes arrive through the currency signal,
    // which calls the same method.
    RefreshPurchaseButton();
    View().SetPriceRefill(Cost());
    RefillLivesPanelView& view = View();
    view.OnCloseClick.AddListener(this, &RefillLivesPanelMediator::HidePanel);
    view.OnClickRv.AddListener(this, &RefillLivesPanelMediator::OnWatchVideo);
    view.OnClickBuy.AddListener(this, &RefillLivesPanelMediator::OnPurchase);
    staminaChangedSignal->AddListener(this, &RefillLivesPanelMediator::OnStaminaChanged);
    onCurrencyAmountUpdatedSignal->AddListener(this, &RefillLivesPanelMediator::RefreshPurchaseButton);
    listening = true;
    engine::Platform::sdk().ReportRewardedOffer(AdPlacements::RewardedStaminaPurchase, "");
}

void RefillLivesPanelMediator::RefreshPurchaseButton() {
    View().SetButtonState(currencyManager->IsEnoughCurrency(CurrencyType::Soft, Cost()));
}

void RefillLivesPanelMediator::OnStaminaChanged(int /*current*/, OptionalTimeSpan toNext) {
    // With no time to the next life the timer keeps its last value.
    if (!toNext) return;
    // A float duration counts in seconds and keeps fractions, so a span of 1500 ms reaches the
    // view as 1.5.
    View().SetTimer(std::chrono::duration<float>(*toNext).count());
}

void RefillLivesPanelMediator::OnPurchase() {
    if (blockInput || View().IsHiding()) return;
    const int cost = Cost();
    // Tested again at the press, whatever state the button shows. Coins are taken and saved before
    // the lives are restored.
    if (!currencyManager->IsEnoughCurrency(CurrencyType::Soft, cost)) return;
    currencyManager->RemoveCurrency(CurrencyType::Soft, cost);
    currencyManager->SaveCurrencies();
    staminaService->RestoreFull();
    HidePanel();
}

void RefillLivesPanelMediator::OnWatchVideo() {
    if (blockInput || View().IsHiding()) return;
    blockInput = true;
    engine::Platform::sdk().ShowRewardedVideo(AdPlacements::RewardedStaminaPurchase,
                                              life_.Wrap([this](bool success) { OnVideoClosed(success); }));
}

void RefillLivesPanelMediator::OnVideoClosed(bool success) {
    // Has to be cleared before HidePanel, which returns at once while the flag is set. After a
    // failed video the panel stays open and its buttons work again.
    blockInput = false;
    if (!success) return;
    staminaService->GiveBackToPlayer();
    HidePanel();
}

void RefillLivesPanelMediator::HidePanel() {
    if (blockInput) return;
    View().Hide();
}

}  // namespace game
