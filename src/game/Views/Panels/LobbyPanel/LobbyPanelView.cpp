/*
 * Stops game time, pays out a pending lobby reward and passes the two button presses on as signals
 * until it is told to leave for a level. Inject has to come before Start, because PayReward reads
 * the managers it fetched. After Start, each Update hands the frame time to onFrame. The injected
 * pointers may be null, so they are tested before use.
 */
#include "game/Views/Panels/LobbyPanel/LobbyPanelView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/Core/ScenesLoader.h"
#include "game/Core/Signals.h"
#include "game/Managers/CurrencyManager.h"
#include "game/Managers/ProgressManager.h"
#include "ioc/Injector.h"

namespace game {

void LobbyPanelView::Inject(ioc::Injector& injector) {
    BasePanelView::Inject(injector);
    levelStartedSignal = injector.GetPtr<LevelStartedSignal>();
    progressManager = injector.GetPtr<ProgressManager>();
    currencyManager = injector.GetPtr<CurrencyManager>();
}

void LobbyPanelView::Start() {
    BasePanelView::Start();
    // The world behind the lobby stands still until play.
    engine::Time::SetTimeScale(0.0f);
    if (engine::Button* play = playButton.Get()) play->onClick.AddListener(this, &LobbyPanelView::OnPlayClick);
    if (engine::Button* gear = settingsButton.Get())
        gear->onClick.AddListener(this, &LobbyPanelView::OnSettingsClick);
    PayReward();
}

void LobbyPanelView::PayReward() {
    // A missing progress manager counts as no reward. A reward above zero therefore proves the
    // pointer is set, which is why it is used below without another test.
    const int reward = progressManager ? progressManager->RewardInLobby : 0;
    if (engine::GameObject* badge = rewardGo.Get()) badge->SetActive(reward > 0);
    if (reward <= 0) return;
    SetText(rewardCountText, "+" + std::to_string(reward));
    // Returning here leaves RewardInLobby untouched, so a reward that could not be credited is
    // still owed.
    if (!currencyManager) return;
    currencyManager->AddCurrency(CurrencyType::Soft, reward);
    progressManager->RewardInLobby = 0;
    // Saves the whole progress: the balance and the cleared reward together.
    currencyManager->SaveCurrencies();
}

void LobbyPanelView::Update() {
    // The time scale is zero here, so scaled frame time would stand still; the unscaled value
    // keeps the callback's clock moving.
    if (onFrame) onFrame(engine::Time::unscaledDeltaTime());
}

void LobbyPanelView::OnDestroy() {
    onFrame = nullptr;
    if (engine::Button* play = playButton.Get()) play->onClick.RemoveAllListeners();
    if (engine::Button* gear = settingsButton.Get()) gear->onClick.RemoveAllListeners();
    BasePanelView::OnDestroy();
}

void LobbyPanelView::SetText(const engine::Handle<engine::Text>& target, const std::string& value) {
    if (engine::Text* text = target.Get()) text->text = value;
}

void LobbyPanelView::OnPlayClick() { PlayClicked.Dispatch(); }

void LobbyPanelView::OnSettingsClick() { SettingsClicked.Dispatch(); }

void LobbyPanelView::LeaveForLevel() {
    if (pauseGameSignal) pauseGameSignal->Dispatch(false, 0.0f);
    // Presses are shut off before the scenes change, as the lobby stays up until the unload at the
    // end.
    if (engine::CanvasGroup* group = canvasGroup.Get()) group->interactable = false;
    if (scenesLoader) scenesLoader->LoadScene(SceneType::GamePanel, {}, true);
    if (levelStartedSignal) levelStartedSignal->Dispatch();
    if (scenesLoader) scenesLoader->UnloadScene(SceneType::LobbyPanel);
}

}  // namespace game
