/*
 * Builds the tutorial's single step each time it is shown and starts it, once the base view's Show
 * has run.
 */
#include "game/Tutorial/SpeedUpBoosterTutorialView.h"

#include <memory>

#include "game/Tutorial/TutorialSteps.h"

namespace game {

void SpeedUpBoosterTutorialView::Show() {
    TutorialViewBase::Show();
    using T = TutoriableObjectType;
    using P = TutorialPointerAnimation;
    constexpr float kAtOnce = -1.0f;
    // Drops the step of an earlier showing, so index 0 is the one added just below.
    steps.clear();
    steps.push_back(std::make_unique<TutorialStepActivateBooster>(true, T::BoosterSpeedUp, "Speeds up the plane",
                                                                  "for 20 seconds", T::BoosterSpeedUpClick, P::Click,
                                                                  kAtOnce, false));
    GoToStep(0);
}

}  // namespace game
