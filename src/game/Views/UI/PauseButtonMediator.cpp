/*
 * Connects the pause button to the pause panel and to the end of the level. OnRegister prepares
 * the view and subscribes, OnRemove undoes both subscriptions, and OnClick opens the panel when no
 * tutorial is active.
 */
#include "game/Views/UI/PauseButtonMediator.h"

#include "engine/core/GameObject.h"
#include "game/Core/ScenesLoader.h"
#include "game/Core/Signals.h"
#include "game/Managers/ProgressManager.h"
#include "game/Views/UI/PauseButtonView.h"
#include "ioc/Injector.h"

namespace game {

void PauseButtonMediator::Inject(ioc::Injector& injector) {
    scenesLoader = &injector.Get<ScenesLoader>();
    progressManager = &injector.Get<ProgressManager>();
    blockInputSignal = &injector.Get<BlockInputSignal>();
    startWaitWinLevel = &injector.Get<StartWaitWinLevel>();
}

PauseButtonView& PauseButtonMediator::View() const { return viewAs<PauseButtonView>(); }

void PauseButtonMediator::OnRegister() {
    PauseButtonView& view = View();
    // The view itself is the listener, so OnRemove has to pass the same view to disconnect it.
    startWaitWinLevel->AddListener(&view, &PauseButtonView::DisableButton);
    view.gameObject().SetActive(!progressManager->IsTutorialLevel());
    view.Init();
    view.OnClick.AddListener(this, &PauseButtonMediator::OnClick);
}

void PauseButtonMediator::OnRemove() {
    PauseButtonView& view = View();
    startWaitWinLevel->RemoveListener(&view, &PauseButtonView::DisableButton);
    view.OnClick.RemoveListener(this, &PauseButtonMediator::OnClick);
}

void PauseButtonMediator::OnClick() {
    // Leaving before the dispatch matters: input blocked without a panel would have nothing to
    // release it.
    if (progressManager->CurrentActiveTutor != TutorialType::None) return;
    blockInputSignal->Dispatch(true);
    scenesLoader->LoadScene(SceneType::PausePanel, {}, true);
}

}  // namespace game
