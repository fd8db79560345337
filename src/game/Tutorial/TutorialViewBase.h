#pragma once

#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "game/Tutorial/TutorialType.h"
#include "ioc/View.h"

namespace engine {
class GameObject;
class Prefab;
}  // namespace engine

namespace game {

class BoosterActivatedSignal;
class BuildingTakenDamageSignal;
class DragSignal;
class EndDragSignal;
class GamePauseWithDelaySignal;
class PointerUpSignal;
class ProgressManager;
class SavesManager;
class TutorFinishedSignal;
class TutorStepChangedSignal;
class TutorialPopupText;
class TutorialStepBase;

// One tutorial: hidden until its mediator starts it, then runs its steps one after the other and
// records itself as completed after the last.
class TutorialViewBase : public ioc::View {
public:
    TutorialViewBase();
    ~TutorialViewBase() override;

    TutorialType type = TutorialType::None;
    std::shared_ptr<engine::Prefab> buildingArrowPrefab;
    engine::Handle<game::TutorialPopupText> tutorialPopupText;
    engine::Handle<game::TutorialPopupText> alternativeTutorialPopupText;

    TutorialType Type() const { return type; }
    game::TutorialPopupText* TutorialPopupText() const;
    game::TutorialPopupText* AlternativeTutorialPopupText() const;

    void Inject(ioc::Injector& injector) override;

    // Activates the view and names it the active tutorial; derived views then build their steps
    // and go to the first.
    virtual void Show();
    void GoToStep(int stepIndex);
    void ProcessStepComplete();
    void FinishTutor();
    void ShowBuildingArrows();
    void HideBuildingArrows();
    // Drops the steps and their listeners while the signals still exist (the context may die
    // before the view).
    void DropSteps();

    int CurrentStepIndex() const { return currentStepIndex; }
    TutorialStepBase* CurrentStep() const { return currentStep; }
    const std::vector<engine::Handle<engine::GameObject>>& CurrentArrowsInstances() const { return arrows; }

    // What steps listen to and send.
    GamePauseWithDelaySignal* gamePauseWithDelaySignal = nullptr;
    BuildingTakenDamageSignal* buildingTakenDamageSignal = nullptr;
    PointerUpSignal* pointerUpSignal = nullptr;
    BoosterActivatedSignal* boosterActivatedSignal = nullptr;
    DragSignal* dragSignal = nullptr;
    EndDragSignal* endDragSignal = nullptr;

protected:
    std::vector<std::unique_ptr<TutorialStepBase>> steps;

private:
    void ActivateCurrentStep();

    int currentStepIndex = 0;
    TutorialStepBase* currentStep = nullptr;
    std::vector<engine::Handle<engine::GameObject>> arrows;
    ProgressManager* progressManager = nullptr;
    SavesManager* savesManager = nullptr;
    TutorFinishedSignal* tutorFinishedSignal = nullptr;
    TutorStepChangedSignal* tutorStepChangedSignal = nullptr;
};

}  // namespace game
