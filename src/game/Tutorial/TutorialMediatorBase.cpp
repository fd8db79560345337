/*
 * Passes start requests from the signal to the tutorial queue, which decides when the view is
 * shown. Inject must run before OnRegister, which already uses the signal.
 */
#include "game/Tutorial/TutorialMediatorBase.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "game/Core/Signals.h"
#include "game/Managers/ProgressManager.h"
#include "game/Tutorial/TutorialQueue.h"
#include "game/Tutorial/TutorialViewBase.h"
#include "ioc/Injector.h"

namespace game {

void TutorialMediatorBase::Inject(ioc::Injector& injector) {
    startTutorialSignal = &injector.Get<StartTutorialSignal>();
    progressManager = &injector.Get<ProgressManager>();
    tutorialQueue = &injector.Get<TutorialQueue>();
}

void TutorialMediatorBase::OnRegister() {
    // Set already when a derived mediator registers; only a plain base mediator looks the view up
    // here.
    if (!view) view = &viewAs<TutorialViewBase>();
    view->gameObject().SetActive(false);
    startTutorialSignal->AddListener(this, &TutorialMediatorBase::ProcessStartTutorial);
}

void TutorialMediatorBase::OnRemove() {
    startTutorialSignal->RemoveListener(this, &TutorialMediatorBase::ProcessStartTutorial);
    // A waiting request holds a raw pointer to the view, so it is withdrawn before the mediator
    // goes.
    tutorialQueue->Cancel(this);
    view->DropSteps();
}

void TutorialMediatorBase::ProcessStartTutorial(TutorialType type) {
    // The signal reaches every tutorial mediator, so each picks out its own type.
    if (type != view->Type()) return;
    const auto& completed = progressManager->CompletedTutorials;
    if (std::find(completed.begin(), completed.end(), type) != completed.end()) return;
    TutorialViewBase* tutorial = view;
    tutorialQueue->Request(type, this, [tutorial] { tutorial->Show(); });
}

}  // namespace game
