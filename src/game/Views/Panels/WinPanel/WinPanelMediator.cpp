/*
 * Runs the win screen from the moment it opens to the scene change. Init pauses the game, muffles
 * the sound, fills the view from the "Game" timer and the level config, and starts listening to
 * the two buttons. Either button ends in Hide, which undoes the pause and the muffling and asks
 * for the loading scene. OnRemove takes the listeners off again.
 */
#include "game/Views/Panels/WinPanel/WinPanelMediator.h"

#include <utility>

#include "engine/platform/Haptics.h"
#include "engine/platform/Platform.h"
#include "game/Configs/LevelsConfig.h"
#include "game/Core/Config.h"
#include "game/Core/ScenesLoader.h"
#include "game/Core/Signals.h"
#include "game/Managers/ProgressManager.h"
#include "game/Managers/SoundManager.h"
#include "game/Utils/Timer.h"
#include "game/Utils/TimerManager.h"
#include "game/Views/Panels/WinPanel/WinPanelView.h"
#include "ioc/Injector.h"

namespace game {

void WinPanelMediator::Inject(ioc::Injector& injector) {
    BasePanelMediator::Inject(injector);
    config = injector.GetPtr<Config>();
    soundManager = injector.GetPtr<SoundManager>();
    timerManager = injector.GetPtr<TimerManager>();
    progressManager = injector.GetPtr<ProgressManager>();
    gamePauseWithDelaySignal = injector.GetPtr<GamePauseWithDelaySignal>();
}

void WinPanelMediator::OnRegister() {
    BasePanelMediator::OnRegister();
}

void WinPanelMediator::OnRemove() {
    // The counterpart of Init, not of OnRegister: Init is where these listeners are added.
    Unsubscribe();
    BasePanelMediator::OnRemove();
}

BasePanelView* WinPanelMediator::panelView() {
    return &winPanelView();
}

WinPanelView& WinPanelMediator::winPanelView() const {
    return viewAs<WinPanelView>();
}

void WinPanelMediator::Init(const std::any& sceneData) {
    BasePanelMediator::Init(sceneData);
    engine::Platform::haptics().Success();
    // Pauses with no delay; Hide sends the matching false.
    if (gamePauseWithDelaySignal) gamePauseWithDelaySignal->Dispatch(true, 0.0f);
    if (soundManager) {
        soundManager->PlaySound(SoundType::Win);
        soundManager->ApplyLowPass(true);
    }

    WinPanelView& view = winPanelView();
    if (timerManager) {
        // Cancelled by the win, so its times still describe the run.
        const Timer& timer = timerManager->GetTimer("Game");
        // The stars come from the fraction of time left, while the timer text shows the time
        // spent.
        view.SetStars(CalculateStars(timer.Progress()));
        view.SetTimer(timer.TimeCompleted());
    }
    // Stays in place when the config, its levels or the progress manager is missing; the counter
    // then reads "-1/0".
    std::pair<int, int> place{-1, 0};
    // The lookup uses PreviousLevel plus one, so a PreviousLevel of 4 asks for the place of level
    // 5.
    if (config && config->LevelsConfig() && progressManager)
        place = config->LevelsConfig()->GetLevelIndexAndCountInWorld(progressManager->PreviousLevel + 1);
    view.SetProgressBar(place.first, place.second);

    view.OnCloseClick.AddListener(this, &WinPanelMediator::OnClose);
    view.OnContinueClick.AddListener(this, &WinPanelMediator::OnContinue);
}

// The bounds are tested from the top and belong to the higher rating: 0.4 gives 3, 0.39 gives 2,
// 0.1 still gives 2, 0.05 gives 1, and 0 or less gives 0.
int WinPanelMediator::CalculateStars(float progress) {
    if (progress >= 0.4f) return 3;
    if (progress >= 0.1f) return 2;
    if (progress > 0.0f) return 1;
    return 0;
}

void WinPanelMediator::OnClose() {
    Hide();
}

void WinPanelMediator::OnContinue() {
    Hide();
}

void WinPanelMediator::Hide() {
    // Undoes what Init switched on before the scene load is requested. This does not hide the
    // view, which arranges its own hide in TakePress.
    if (soundManager) soundManager->ApplyLowPass(false);
    if (gamePauseWithDelaySignal) gamePauseWithDelaySignal->Dispatch(false, 0.0f);
    // The restart goes into the lobby, or straight into the next level when the lobby is skipped.
    if (scenesLoader) scenesLoader->LoadScene(SceneType::LoadingScene);
}

void WinPanelMediator::Unsubscribe() {
    WinPanelView& view = winPanelView();
    view.OnCloseClick.RemoveListener(this, &WinPanelMediator::OnClose);
    view.OnContinueClick.RemoveListener(this, &WinPanelMediator::OnContinue);
}

}  // namespace game
