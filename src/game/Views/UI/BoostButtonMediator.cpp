/*
 * Drives one booster button from the booster config, the booster manager and the tutorial signals.
 * OnRegister subscribes and then calls Init, which picks the locked or unlocked look, hooks the
 * per-frame update and hides the button if the main tutorial is not done. After that, signals
 * refresh the count and visibility, and the frame callback refreshes the slider. Resolve takes all
 * of this down.
 */
#include "game/Views/UI/BoostButtonMediator.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "game/Configs/BoosterConfig.h"
#include "game/Core/Config.h"
#include "game/Core/Signals.h"
#include "game/Managers/BoosterManager.h"
#include "game/Managers/ProgressManager.h"
#include "game/Views/UI/BoostButtonView.h"
#include "ioc/Injector.h"

namespace game {

void BoostButtonMediator::Inject(ioc::Injector& injector) {
    // These pointers are used later without null checks, so Inject has to run before OnRegister.
    config = &injector.Get<Config>();
    boosterManager = &injector.Get<BoosterManager>();
    progressManager = &injector.Get<ProgressManager>();
    addedBoosterSignal = &injector.Get<AddedBoosterSignal>();
    boosterActivatedSignal = &injector.Get<BoosterActivatedSignal>();
    tutorStepChangedSignal = &injector.Get<TutorStepChangedSignal>();
    tutorFinishedSignal = &injector.Get<TutorFinishedSignal>();
}

BoostButtonView& BoostButtonMediator::View() const { return viewAs<BoostButtonView>(); }

void BoostButtonMediator::OnRegister() {
    tutorStepChangedSignal->AddListener(this, &BoostButtonMediator::ProcessTutorStepChanged);
    tutorFinishedSignal->AddListener(this, &BoostButtonMediator::ProcessTutorFinished);
    Init();
}

void BoostButtonMediator::OnRemove() { Resolve(); }

void BoostButtonMediator::Init() {
    const BoostButtonView& view = View();
    // Without a booster config a default-made Booster supplies the open level and the duration
    // below.
    const BoosterConfig::Booster booster =
        config->BoosterConfig() ? config->BoosterConfig()->GetBooster(view.Type()) : BoosterConfig::Booster{};
    addedBoosterSignal->AddListener(this, &BoostButtonMediator::UpdateCountBooster);
    boosterActivatedSignal->AddListener(this, &BoostButtonMediator::UpdateCountBooster);
    // The open level itself is enough: a booster opening at 5 is locked at level 4 and unlocked at
    // level 5. The look is chosen once here; the booster signals later change only the count.
    if (progressManager->Level < booster.OpenLevel()) {
        View().SetLockedBooster(booster.OpenLevel());
    } else {
        View().SetUnlockedBooster(booster.Duration(), boosterManager->GetBoosterCount(view.Type()));
    }
    // The lambda holds a bare pointer to this mediator, so Resolve must clear it before the
    // mediator goes away.
    View().onFrame = [this] { Update(); };
    const auto& completed = progressManager->CompletedTutorials;
    // The button stays hidden until the main tutorial is among the completed ones;
    // ProcessTutorFinished brings it back.
    if (std::find(completed.begin(), completed.end(), TutorialType::Main) == completed.end()) {
        View().gameObject().SetActive(false);
    }
}

void BoostButtonMediator::Resolve() {
    // Cleared first, so the view no longer calls into this mediator once it has stopped listening.
    View().onFrame = nullptr;
    tutorStepChangedSignal->RemoveListener(this, &BoostButtonMediator::ProcessTutorStepChanged);
    tutorFinishedSignal->RemoveListener(this, &BoostButtonMediator::ProcessTutorFinished);
    addedBoosterSignal->RemoveListener(this, &BoostButtonMediator::UpdateCountBooster);
    boosterActivatedSignal->RemoveListener(this, &BoostButtonMediator::UpdateCountBooster);
}

void BoostButtonMediator::ProcessTutorStepChanged() {
    // Steps of other tutorials leave the button's visibility as it is.
    if (progressManager->CurrentActiveTutor == TutorialType::Main) View().gameObject().SetActive(false);
}

void BoostButtonMediator::ProcessTutorFinished() { View().gameObject().SetActive(true); }

void BoostButtonMediator::UpdateCountBooster(BoosterType type) {
    // The signals carry the type of the booster concerned, so a change to another type is ignored.
    // The count is read afresh from the manager, which serves both a gain and a use.
    if (type == View().Type()) View().UpdateBoosterCount(boosterManager->GetBoosterCount(type));
}

// The remaining time is asked for on each call, so no countdown is kept here that could drift from
// the manager's.
void BoostButtonMediator::Update() { View().UpdateProgressBar(boosterManager->GetRemaining(View().Type())); }

}  // namespace game
