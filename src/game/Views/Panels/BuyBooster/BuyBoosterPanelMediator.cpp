/*
 * Runs one booster offer from the scene data to the granted pack. Init looks the booster up, takes
 * the pause, fills the view and connects its events; a press then leads to OnPurchase,
 * OnWatchVideo or HidePanel, and both ways of getting the pack end in HidePanel. Three flags carry
 * the state between calls: offered records that Init took the pause, listening that the events are
 * connected, blockInput that a video is running.
 */
#include "game/Views/Panels/BuyBooster/BuyBoosterPanelMediator.h"

#include <string>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/PublisherSdk.h"
#include "game/Ads/AdPlacements.h"
#include "game/Core/Config.h"
#include "game/Core/Signals.h"
#include "game/Managers/BoosterManager.h"
#include "game/Managers/CurrencyManager.h"
#include "game/Views/Panels/BuyBooster/BuyBoosterPanelView.h"
#include "ioc/Injector.h"

namespace game {

void BuyBoosterPanelMediator::Inject(ioc::Injector& injector) {
    BasePanelMediator::Inject(injector);
    // Fetched as a pointer that may be null, unlike the managers and signals below; Init checks it
    // before use.
    config = injector.GetPtr<Config>();
    boosterManager = &injector.Get<BoosterManager>();
    currencyManager = &injector.Get<CurrencyManager>();
    gamePauseWithDelaySignal = &injector.Get<GamePauseWithDelaySignal>();
    onCurrencyAmountUpdatedSignal = &injector.Get<OnCurrencyAmountUpdatedSignal>();
}

void BuyBoosterPanelMediator::OnRegister() { BasePanelMediator::OnRegister(); }

void BuyBoosterPanelMediator::OnRemove() {
    BasePanelMediator::OnRemove();
    // An offer refused in Init connected nothing, so there is nothing to disconnect.
    if (!listening) return;
    listening = false;
    BuyBoosterPanelView& view = View();
    view.OnCloseClick.RemoveListener(this, &BuyBoosterPanelMediator::HidePanel);
    view.OnClickRv.RemoveListener(this, &BuyBoosterPanelMediator::OnWatchVideo);
    view.OnClickBuy.RemoveListener(this, &BuyBoosterPanelMediator::OnPurchase);
    onCurrencyAmountUpdatedSignal->RemoveListener(this, &BuyBoosterPanelMediator::RefreshPurchaseButton);
}

BasePanelView* BuyBoosterPanelMediator::panelView() { return &View(); }

BuyBoosterPanelView& BuyBoosterPanelMediator::View() const { return viewAs<BuyBoosterPanelView>(); }

void BuyBoosterPanelMediator::Init(const std::any& sceneData) {
    BasePanelMediator::Init(sceneData);
    // The pointer form of any_cast gives null for empty data or another type instead of throwing,
    // so wrong scene data ends in the refusal below.
    const BoosterType* type = std::any_cast<BoosterType>(&sceneData);
    const BoosterConfig* boosters = config ? config->BoosterConfig() : nullptr;
    if (type && boosters) boosterData = boosters->GetBooster(*type);
    if (!type || !boosters || boosterData.Duration() <= 0.0f) {
        engine::Log::Warning(fmt::format("BuyBoosterPanel: {} has no positive duration and is not offered",
                                         type ? std::string(ToString(*type)) : std::string("no booster")));
        // At this point no pause has been taken and no listener added, so hiding the view is
        // enough.
        View().Hide();
        return;
    }
    offered = true;
    gamePauseWithDelaySignal->Dispatch(true, 0.0f);
    // Needs boosterData, whose price is compared with the balance; later balance changes repeat it
    // through the signal.
    RefreshPurchaseButton();
    View().SetBooster(boosterData.Icon(), boosterData.Name(), boosterData.Description(), boosterData.Price());
    BuyBoosterPanelView& view = View();
    view.OnCloseClick.AddListener(this, &BuyBoosterPanelMediator::HidePanel);
    view.OnClickRv.AddListener(this, &BuyBoosterPanelMediator::OnWatchVideo);
    view.OnClickBuy.AddListener(this, &BuyBoosterPanelMediator::OnPurchase);
    onCurrencyAmountUpdatedSignal->AddListener(this, &BuyBoosterPanelMediator::RefreshPurchaseButton);
    listening = true;
    engine::Platform::sdk().ReportRewardedOffer(AdPlacements::RewardedBoosterPurchase, "");
}

void BuyBoosterPanelMediator::RefreshPurchaseButton() {
    View().SetButtonState(currencyManager->IsEnoughCurrency(CurrencyType::Soft, boosterData.Price()));
}

void BuyBoosterPanelMediator::OnPurchase() {
    if (blockInput || View().IsHiding()) return;
    const int price = boosterData.Price();
    if (!currencyManager->IsEnoughCurrency(CurrencyType::Soft, price)) return;
    boosterManager->AddBoosters(boosterData.Type(), kPackSize);
    currencyManager->RemoveCurrency(CurrencyType::Soft, price);
    // Saved after the removal, so the stored balance already has the price taken off.
    currencyManager->SaveCurrencies();
    HidePanel();
}

void BuyBoosterPanelMediator::OnWatchVideo() {
    if (blockInput || View().IsHiding()) return;
    // Set before the call: should the video close within it, OnVideoClosed has already cleared the
    // flag, and setting it afterwards would leave the panel ignoring presses.
    blockInput = true;
    engine::Platform::sdk().ShowRewardedVideo(AdPlacements::RewardedBoosterPurchase,
                                              life_.Wrap([this](bool success) { OnVideoClosed(success); }));
}

void BuyBoosterPanelMediator::OnVideoClosed(bool success) {
    // Cleared first, and for a failed video too: the player can then try again or pay, and after a
    // success HidePanel, which returns while the flag is set, can close the panel.
    blockInput = false;
    if (!success) return;
    boosterManager->AddBoosters(boosterData.Type(), kPackSize);
    HidePanel();
}

void BuyBoosterPanelMediator::HidePanel() {
    // The pause this panel took is released once.
    if (blockInput || View().IsHiding()) return;
    if (offered) gamePauseWithDelaySignal->Dispatch(false, 0.0f);
    View().Hide();
}

}  // namespace game
