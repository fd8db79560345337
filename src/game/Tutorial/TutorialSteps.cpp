/*
 * Puts arrows over the buildings while the step awaiting building damage is active, and removes
 * them when it is deactivated.
 */
#include "game/Tutorial/TutorialSteps.h"

namespace game {

void TutorialStepDestroyTarget::Activate(TutorialViewBase& parent) {
    TutorialSignalStep::Activate(parent);
    parent.ShowBuildingArrows();
}

void TutorialStepDestroyTarget::Deactivate() {
    if (parentTutorial) parentTutorial->HideBuildingArrows();
    TutorialSignalStep::Deactivate();
}

}  // namespace game
