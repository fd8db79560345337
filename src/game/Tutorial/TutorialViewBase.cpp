/*
 * Drives one tutorial through its list of steps. Show marks it as active, GoToStep deactivates the
 * old step and activates the new one, at once or after its delay, and the step's onComplete leads
 * through ProcessStepComplete to the next index. An index past the end leads to FinishTutor, which
 * records and saves the completion, announces it and destroys the object. The injected signals are
 * public because the steps listen and dispatch through them, so Inject must come before any step
 * is activated.
 */
#include "game/Tutorial/TutorialViewBase.h"

#include <glm/vec3.hpp>

#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/Core/Signals.h"
#include "game/Managers/ProgressManager.h"
#include "game/Managers/SavesManager.h"
#include "game/Tutorial/TutorialPopupText.h"
#include "game/Tutorial/TutorialStepBase.h"
#include "game/Views/World/EnemyBuildingView.h"
#include "game/Views/World/ObjectPart.h"
#include "ioc/Injector.h"

namespace game {

namespace {
// How high an arrow hangs above the middle of its building.
constexpr float kArrowHeight = 5.0f;
}  // namespace

// Constructor and destructor are defined here because the header only forward-declares
// TutorialStepBase, and destroying the unique_ptr elements needs the full type.
TutorialViewBase::TutorialViewBase() = default;
TutorialViewBase::~TutorialViewBase() = default;

void TutorialViewBase::Inject(ioc::Injector& injector) {
    gamePauseWithDelaySignal = &injector.Get<GamePauseWithDelaySignal>();
    buildingTakenDamageSignal = &injector.Get<BuildingTakenDamageSignal>();
    pointerUpSignal = &injector.Get<PointerUpSignal>();
    boosterActivatedSignal = &injector.Get<BoosterActivatedSignal>();
    dragSignal = &injector.Get<DragSignal>();
    endDragSignal = &injector.Get<EndDragSignal>();
    progressManager = &injector.Get<ProgressManager>();
    tutorFinishedSignal = &injector.Get<TutorFinishedSignal>();
    tutorStepChangedSignal = &injector.Get<TutorStepChangedSignal>();
    savesManager = &injector.Get<SavesManager>();
}

game::TutorialPopupText* TutorialViewBase::TutorialPopupText() const { return tutorialPopupText.Get(); }
game::TutorialPopupText* TutorialViewBase::AlternativeTutorialPopupText() const {
    return alternativeTutorialPopupText.Get();
}

void TutorialViewBase::Show() {
    gameObject().SetActive(true);
    progressManager->CurrentActiveTutor = type;
}

void TutorialViewBase::GoToStep(int stepIndex) {
    if (stepIndex >= static_cast<int>(steps.size())) {
        progressManager->CurrentActiveTutorStep = 0;
        FinishTutor();
        return;
    }
    progressManager->CurrentActiveTutorStep = stepIndex;
    if (currentStep) {
        // Unsubscribed before Deactivate, so the old step can no longer advance the tutorial.
        currentStep->onComplete.RemoveListener(this, &TutorialViewBase::ProcessStepComplete);
        currentStep->Deactivate();
    }
    currentStepIndex = stepIndex;
    currentStep = steps[static_cast<size_t>(stepIndex)].get();
    if (currentStep->Delay > 0.0f) {
        // Real time: the wait runs on while the game is paused. Linked, so it dies with the view.
        const int chosen = stepIndex;
        engine::Tweens::DelayedCall(
            currentStep->Delay,
            [this, chosen] {
                // If the tutorial moved to another step during the wait, this call is out of date
                // and does nothing.
                if (currentStepIndex == chosen) ActivateCurrentStep();
            },
            true)
            .SetLink(gameObject());
        return;
    }
    ActivateCurrentStep();
}

void TutorialViewBase::ActivateCurrentStep() {
    // GoToStep has already stored the new index in the progress, so listeners can read it; for a
    // delayed step they are told only after the wait.
    tutorStepChangedSignal->Dispatch();
    currentStep->Activate(*this);
    currentStep->onComplete.AddListener(this, &TutorialViewBase::ProcessStepComplete);
}

// With three steps, completing index 2 asks for index 3, which equals steps.size() and so finishes
// the tutorial.
void TutorialViewBase::ProcessStepComplete() { GoToStep(currentStepIndex + 1); }

void TutorialViewBase::FinishTutor() {
    progressManager->CurrentActiveTutor = TutorialType::None;
    if (currentStep) currentStep->onComplete.RemoveListener(this, &TutorialViewBase::ProcessStepComplete);
    // Every step, so a pausing one releases the pause even when it was deactivated before.
    for (const auto& step : steps) step->Deactivate();
    // Recorded and saved before the signal goes out: TutorialQueue reacts to it by checking
    // CompletedTutorials, and so refuses a second waiting request for this same tutorial.
    progressManager->CompletedTutorials.push_back(type);
    savesManager->Save();
    tutorFinishedSignal->Dispatch();
    engine::Destroy(gameObject());
}

void TutorialViewBase::ShowBuildingArrows() {
    if (!buildingArrowPrefab) {
        engine::Log::Warning("TutorialViewBase: no buildingArrowPrefab, the buildings get no arrows");
        return;
    }
    for (EnemyBuildingView* building : engine::FindObjectsOfType<EnemyBuildingView>()) {
        // Parts gone already do not count: a building without live parts gets no arrow.
        glm::vec3 sum{0.0f};
        int live = 0;
        for (const engine::Handle<ObjectPart>& handle : building->GetPartsToExplode()) {
            const ObjectPart* part = handle.Get();
            if (!part || part->gameObject().IsDestroying()) continue;
            sum += part->transform().position();
            ++live;
        }
        if (live == 0) continue;
        engine::GameObject& arrow = engine::Instantiate(*buildingArrowPrefab);
        // Live parts at (2, 1, 0) and (4, 3, 0) sum to (6, 4, 0); the middle is (3, 2, 0) and the
        // arrow hangs at (3, 7, 0).
        arrow.transform().SetPosition(sum / static_cast<float>(live) + glm::vec3(0.0f, kArrowHeight, 0.0f));
        arrows.emplace_back(arrow);
    }
}

void TutorialViewBase::DropSteps() {
    // currentStep points into steps without owning anything, so it is cleared along with them.
    // Destroying a signal step removes its listener.
    currentStep = nullptr;
    steps.clear();
}

void TutorialViewBase::HideBuildingArrows() {
    for (const engine::Handle<engine::GameObject>& handle : arrows) {
        // An arrow that is already gone yields null and is passed over. FinishTutor deactivates
        // steps again, so this also runs with an empty list.
        if (engine::GameObject* arrow = handle.Get()) engine::Destroy(arrow);
    }
    arrows.clear();
}

}  // namespace game
