/*
 * Drives the lobby from signals, clicks and frames. Registration connects the view and the
 * signals, starts the stamina service and fills in the level number; removal disconnects the same
 * set. Frame time is gathered into stamina ticks, and stamina changes come back as a signal that
 * rewrites the two texts. Play leads either to the refill panel or through an interstitial to the
 * level.
 */
#include "game/Views/Panels/LobbyPanel/LobbyPanelMediator.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/Object.h"
#include "engine/platform/Platform.h"
#include "engine/platform/PublisherSdk.h"
#include "game/Ads/AdPlacements.h"
#include "game/Configs/BoosterConfig.h"
#include "game/Core/Config.h"
#include "game/Core/ScenesLoader.h"
#include "game/Managers/IStaminaService.h"
#include "game/Managers/InterManager.h"
#include "game/Managers/ProgressManager.h"
#include "game/Views/Panels/LobbyPanel/LobbyPanelView.h"
#include "ioc/Injector.h"

namespace game {

std::string StaminaStateText(int current, int max, OptionalTimeSpan toNext) {
    if (current >= max || !toNext) return "FULL";
    // Fractions of a second are cut off and minutes do not roll over into hours: 125.9 s reads
    // "02:05" and 3600 s reads "60:00".
    const long long totalSeconds = std::max<long long>(0, std::chrono::duration_cast<std::chrono::seconds>(*toNext).count());
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%02lld:%02lld", totalSeconds / 60, totalSeconds % 60);
    return buffer;
}

void LobbyPanelMediator::Inject(ioc::Injector& injector) {
    // These services are used without null checks later on; only the config is optional, and
    // without it no booster reward is offered.
    staminaChangedSignal = &injector.Get<StaminaChangedSignal>();
    staminaService = &injector.Get<IStaminaService>();
    progressManager = &injector.Get<ProgressManager>();
    scenesLoader = &injector.Get<ScenesLoader>();
    onSceneViewUnloadedSignal = &injector.Get<OnSceneViewUnloadedSignal>();
    interManager = &injector.Get<InterManager>();
    config = injector.GetPtr<Config>();
}

LobbyPanelView& LobbyPanelMediator::View() const { return viewAs<LobbyPanelView>(); }

void LobbyPanelMediator::OnRegister() {
    LobbyPanelView& view = View();
    view.PlayClicked.AddListener(this, &LobbyPanelMediator::OnPlayClicked);
    view.SettingsClicked.AddListener(this, &LobbyPanelMediator::OnSettingsClicked);
    view.onFrame = [this](float dt) { OnFrame(dt); };
    staminaChangedSignal->AddListener(this, &LobbyPanelMediator::OnStaminaChanged);
    onSceneViewUnloadedSignal->AddListener(this, &LobbyPanelMediator::OnSceneViewUnloaded);

    // Comes after the listeners are attached, so a stamina change announced during Init already
    // reaches the texts.
    staminaService->Init();
    // Level counts from zero, so a stored 0 is shown as "Level 1".
    LobbyPanelView::SetText(view.levelText, "Level " + std::to_string(progressManager->Level + 1));
    engine::Platform::sdk().ReportInterstitialOffer(AdPlacements::LevelStarted, "");
}

void LobbyPanelMediator::OnRemove() {
    LobbyPanelView& view = View();
    view.PlayClicked.RemoveListener(this, &LobbyPanelMediator::OnPlayClicked);
    view.SettingsClicked.RemoveListener(this, &LobbyPanelMediator::OnSettingsClicked);
    // The callback captures this, so the view must let go of it before the mediator is gone.
    view.onFrame = nullptr;
    staminaChangedSignal->RemoveListener(this, &LobbyPanelMediator::OnStaminaChanged);
    onSceneViewUnloadedSignal->RemoveListener(this, &LobbyPanelMediator::OnSceneViewUnloaded);
}

void LobbyPanelMediator::OnFrame(float unscaledDeltaTime) {
    acc += unscaledDeltaTime;
    if (acc < 1.0f) return;
    // The remainder is dropped rather than carried over: a single 2.5 s frame gives one tick, and
    // the next one needs another full second.
    acc = 0.0f;
    staminaService->Tick();
}

void LobbyPanelMediator::OnStaminaChanged(int current, OptionalTimeSpan toNext) {
    const int max = staminaService->Max();
    LobbyPanelView& view = View();
    // Only the displayed number is clamped. With a max of 5 and a current of 7 the count reads
    // "5", while the state text gets the raw 7 and reads "FULL".
    LobbyPanelView::SetText(view.staminaCountText, std::to_string(std::clamp(current, 0, max)));
    LobbyPanelView::SetText(view.staminaStateText, StaminaStateText(current, max, toNext));
}

void LobbyPanelMediator::OnPlayClicked() {
    if (staminaService->Current() <= 0) {
        scenesLoader->LoadScene(SceneType::RefillLives, {}, true);
        return;
    }
    engine::Handle<LobbyPanelView> lobby(&View());
    // The life is spent in the continuation, not on the tap, so if the lobby goes away first,
    // nothing is consumed and no level starts.
    interManager->ShowInter(std::string(AdPlacements::LevelStarted), life_.Wrap([this, lobby] {
        if (lobby) StartLevel();
    }));
}

void LobbyPanelMediator::StartLevel() {
    staminaService->ConsumeHeart();
    View().LeaveForLevel();
}

void LobbyPanelMediator::OnSettingsClicked() { scenesLoader->LoadScene(SceneType::SettingsPanel, {}, true); }

void LobbyPanelMediator::OnSceneViewUnloaded(const SceneInfoPtr& info) {
    // Acts only when the loading scene has been unloaded and a win is waiting for its reward;
    // other scenes are ignored.
    if (!info || info->Type != SceneType::LoadingScene || !progressManager->IsWinForReward) return;
    const BoosterConfig* boosters = config ? config->BoosterConfig() : nullptr;
    if (!boosters) return;
    for (const BoosterConfig::Booster& booster : boosters->GetBoosters()) {
        // The first booster that opens at the current level is enough. Returning here keeps a
        // second match from loading the reward panel twice.
        if (booster.OpenLevel() == progressManager->Level) {
            scenesLoader->LoadScene(SceneType::RewardPanel, {}, true);
            return;
        }
    }
}

}  // namespace game
