/*
 * Handles a lost level: it saves, muffles the sound, picks the page to open and turns the view's
 * five events into a revive, a page change or a restart. Init reads the scene data, shows the page
 * and subscribes; OnRemove unsubscribes. The isTakeChange flag decides whether a revive is still
 * allowed and what close does, while blockInput holds back the two video buttons. Each press
 * handler also asks AcceptsPress, so a panel on its way out starts nothing new.
 */
#include "game/Views/Panels/LosePanel/LosePanelMediator.h"

#include <string>

#include "engine/platform/Haptics.h"
#include "engine/platform/Platform.h"
#include "engine/platform/PublisherSdk.h"
#include "game/Ads/AdPlacements.h"
#include "game/Commands/LoseReason.h"
#include "game/Configs/BalanceConfig.h"
#include "game/Core/Config.h"
#include "game/Core/ScenesLoader.h"
#include "game/Core/Signals.h"
#include "game/Managers/CurrencyManager.h"
#include "game/Managers/CurrencyType.h"
#include "game/Managers/IStaminaService.h"
#include "game/Managers/ProgressManager.h"
#include "game/Managers/SavesManager.h"
#include "game/Managers/SoundManager.h"
#include "game/Managers/SoundType.h"
#include "game/Views/Panels/LosePanel/LosePanelView.h"
#include "ioc/Injector.h"

namespace game {

namespace {

// The crash passes its reason along; a time-out opens the panel without one.
bool OpenedByCrash(const std::any& sceneData) {
    // The pointer form of any_cast gives null for empty data or another type instead of throwing,
    // so a panel opened without a reason is treated as a time-out.
    const LoseReason* reason = std::any_cast<LoseReason>(&sceneData);
    return reason && *reason == LoseReason::PlayerDied;
}

}  // namespace

void LosePanelMediator::Inject(ioc::Injector& injector) {
    BasePanelMediator::Inject(injector);
    config = injector.GetPtr<Config>();
    savesManager = injector.GetPtr<SavesManager>();
    gamePauseWithDelaySignal = injector.GetPtr<GamePauseWithDelaySignal>();
    soundManager = injector.GetPtr<SoundManager>();
    reviveSignal = injector.GetPtr<ReviveSignal>();
    staminaService = injector.GetPtr<IStaminaService>();
    currencyManager = injector.GetPtr<CurrencyManager>();
    progressManager = injector.GetPtr<ProgressManager>();
}

void LosePanelMediator::OnRegister() {
    BasePanelMediator::OnRegister();
}

void LosePanelMediator::OnRemove() {
    Subscribe(false);
    BasePanelMediator::OnRemove();
}

BasePanelView* LosePanelMediator::panelView() {
    return &View();
}

LosePanelView& LosePanelMediator::View() const {
    return viewAs<LosePanelView>();
}

void LosePanelMediator::Init(const std::any& sceneData) {
    BasePanelMediator::Init(sceneData);
    engine::Platform::haptics().Success();
    if (savesManager) savesManager->Save();
    if (soundManager) {
        soundManager->ApplyLowPass(true);
        soundManager->PlaySound(SoundType::Lose);
    }

    const bool crashed = OpenedByCrash(sceneData);
    // After a crash the flag starts out true: both revive handlers refuse, and the first close
    // press already leaves the level.
    isTakeChange = crashed;
    const int cost = CostRevive();
    const bool enough = currencyManager && currencyManager->IsEnoughCurrency(CurrencyType::Soft, cost);
    View().Init();
    if (crashed) {
        View().ShowLevelFailedPanel();
    } else {
        View().ShowExtraTimePanel(enough, cost);
    }
    Subscribe(true);

    engine::PublisherSdk& sdk = engine::Platform::sdk();
    // The extra-time video is reported only when its page is shown; the retry video is reported in
    // both cases.
    if (!crashed) sdk.ReportRewardedOffer(AdPlacements::RewardedAddTime, "");
    sdk.ReportRewardedOffer(AdPlacements::RewardedStaminaPurchase, "");
}

void LosePanelMediator::Subscribe(bool on) {
    // Makes repeated calls harmless: OnRemove may run without an Init before it, and a second
    // subscribe would otherwise make one press run its handler twice.
    if (subscribed == on) return;
    subscribed = on;
    LosePanelView& view = View();
    if (on) {
        view.OnReviveClick.AddListener(this, &LosePanelMediator::OnReviveClick);
        view.OnReviveRvClick.AddListener(this, &LosePanelMediator::OnReviveRvClick);
        view.OnCloseClick.AddListener(this, &LosePanelMediator::OnCloseClick);
        view.OnRetryClick.AddListener(this, &LosePanelMediator::OnRetryClick);
        view.OnRetryRvClick.AddListener(this, &LosePanelMediator::OnRetryRvClick);
    } else {
        view.OnReviveClick.RemoveListener(this, &LosePanelMediator::OnReviveClick);
        view.OnReviveRvClick.RemoveListener(this, &LosePanelMediator::OnReviveRvClick);
        view.OnCloseClick.RemoveListener(this, &LosePanelMediator::OnCloseClick);
        view.OnRetryClick.RemoveListener(this, &LosePanelMediator::OnRetryClick);
        view.OnRetryRvClick.RemoveListener(this, &LosePanelMediator::OnRetryRvClick);
    }
}

int LosePanelMediator::CostRevive() const {
    const BalanceConfig* balance = config ? config->BalanceConfig() : nullptr;
    // Without a config the price falls back to the default written in BalanceConfig itself, so the
    // page and the charge still agree on one number.
    return balance ? balance->costRevive : BalanceConfig{}.costRevive;
}

bool LosePanelMediator::AcceptsPress() const {
    return !View().IsHiding();
}

void LosePanelMediator::OnReviveClick() {
    // After a crash there is no level to continue, whatever the page shows.
    if (!AcceptsPress() || isTakeChange || !currencyManager) return;
    // The balance is tested again at the press, since the button's state was set once in Init and
    // the coins may have changed since. The charge is saved before the level goes on.
    const int cost = CostRevive();
    if (!currencyManager->IsEnoughCurrency(CurrencyType::Soft, cost)) return;
    currencyManager->RemoveCurrency(CurrencyType::Soft, cost);
    currencyManager->SaveCurrencies();
    Revive();
}

template <class F>
void LosePanelMediator::ShowRewardedVideo(std::string_view placement, F onSuccess) {
    // Set before the SDK call, so that even a callback arriving at once finds the flag up and
    // leaves it down.
    blockInput = true;
    engine::Platform::sdk().ShowRewardedVideo(placement, life_.Wrap([this, onSuccess](bool success) {
        blockInput = false;
        // The flag is cleared whatever the result, so a failed video can be tried again. Close,
        // retry and coin revive do not wait for the video, so the panel may already be hiding when
        // it ends.
        if (success && AcceptsPress()) onSuccess();
    }));
}

void LosePanelMediator::OnReviveRvClick() {
    if (blockInput || !AcceptsPress() || isTakeChange) return;
    ShowRewardedVideo(AdPlacements::RewardedAddTime, [this] { Revive(); });
}

void LosePanelMediator::OnCloseClick() {
    if (!AcceptsPress()) return;
    // After a time-out the first press sets the flag and swaps to the level-failed page; the
    // second finds the flag set and loads the loading scene. The back key raises the same event
    // and takes the same two steps.
    if (!isTakeChange) {
        isTakeChange = true;
        View().ShowLevelFailedPanel();
        return;
    }
    if (scenesLoader) scenesLoader->LoadScene(SceneType::LoadingScene);
}

void LosePanelMediator::OnRetryClick() {
    if (!AcceptsPress()) return;
    Hide();
    RestartLevel();
}

void LosePanelMediator::OnRetryRvClick() {
    if (blockInput || !AcceptsPress()) return;
    ShowRewardedVideo(AdPlacements::RewardedStaminaPurchase, [this] {
        // The stamina is given back before the restart, so the save made in RestartLevel comes
        // after it.
        if (staminaService) staminaService->GiveBackToPlayer();
        Hide();
        RestartLevel();
    });
}

void LosePanelMediator::Revive() {
    // The level is told to continue first, and only then does the panel start to hide.
    if (reviveSignal) reviveSignal->Dispatch();
    Hide();
}

void LosePanelMediator::Hide() {
    View().Hide();
    if (soundManager) soundManager->ApplyLowPass(false);
}

void LosePanelMediator::RestartLevel() {
    // The flag is set before Save and before the scene load, so the saved progress and the next
    // start can both see that the lobby is to be skipped.
    if (progressManager) progressManager->SkipLobby = true;
    if (savesManager) savesManager->Save();
    if (soundManager) soundManager->ApplyLowPass(false);
    if (gamePauseWithDelaySignal) gamePauseWithDelaySignal->Dispatch(false, 0.0f);
    if (scenesLoader) scenesLoader->LoadScene(SceneType::LoadingScene);
}

}  // namespace game
