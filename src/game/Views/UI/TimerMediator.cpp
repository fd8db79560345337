/*
 * Connects the "Game" timer and the tutorial signals to the timer display. Inject fills the
 * pointers that OnRegister then uses without a null check, so it has to run first. After that,
 * ticks push the time and progress to the view, while the tutorial handlers only switch the view's
 * object on or off.
 */
#include "game/Views/UI/TimerMediator.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "game/Core/Signals.h"
#include "game/Managers/ProgressManager.h"
#include "game/Utils/Timer.h"
#include "game/Utils/TimerManager.h"
#include "game/Views/UI/TimerView.h"
#include "ioc/Injector.h"

namespace game {

void TimerMediator::Inject(ioc::Injector& injector) {
    timerManager = &injector.Get<TimerManager>();
    tutorStepChangedSignal = &injector.Get<TutorStepChangedSignal>();
    tutorFinishedSignal = &injector.Get<TutorFinishedSignal>();
    progressManager = &injector.Get<ProgressManager>();
}

TimerView& TimerMediator::View() const { return viewAs<TimerView>(); }

void TimerMediator::OnRegister() {
    tutorStepChangedSignal->AddListener(this, &TimerMediator::ProcessTutorStepChanged);
    tutorFinishedSignal->AddListener(this, &TimerMediator::ProcessTutorFinished);
    Init();
}

void TimerMediator::OnRemove() {
    if (timer) timer->OnTick.Remove(this, &TimerMediator::OnTickTimer);
    tutorStepChangedSignal->RemoveListener(this, &TimerMediator::ProcessTutorStepChanged);
    tutorFinishedSignal->RemoveListener(this, &TimerMediator::ProcessTutorFinished);
}

void TimerMediator::Init() {
    Timer& gameTimer = timerManager->GetTimer("Game");
    timer = &gameTimer;
    // Fills the display right away instead of leaving old values on it until the first tick.
    OnTickTimer();
    gameTimer.OnTick.Add(this, &TimerMediator::OnTickTimer);
    const auto& completed = progressManager->CompletedTutorials;
    // Only an unfinished main tutorial changes the visibility here; otherwise the object keeps the
    // state it already has.
    if (std::find(completed.begin(), completed.end(), TutorialType::Main) == completed.end()) {
        View().gameObject().SetActive(false);
    }
}

void TimerMediator::OnTickTimer() {
    if (!timer) return;
    View().UpdateTime(timer->TimeLeft());
    View().UpdateProgressBar(timer->Progress());
}

void TimerMediator::ProcessTutorStepChanged() {
    // Steps of other tutorials leave the display as it is. Within the main one, step 3 hides it
    // and step 4 shows it.
    if (progressManager->CurrentActiveTutor != TutorialType::Main) return;
    View().gameObject().SetActive(progressManager->CurrentActiveTutorStep >= kFirstStepWithTimer);
}

void TimerMediator::ProcessTutorFinished() { View().gameObject().SetActive(true); }

}  // namespace game
