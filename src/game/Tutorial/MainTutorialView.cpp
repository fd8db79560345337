/*
 * Rebuilds the list of four steps on each showing and starts at the drag step, once the base
 * view's Show has run. The order of the push_back calls fixes each step's index, from 0 for
 * dragging to 3 for the goals.
 */
#include "game/Tutorial/MainTutorialView.h"

#include <memory>

#include "game/Tutorial/TutorialSteps.h"

namespace game {

void MainTutorialView::Show() {
    TutorialViewBase::Show();
    using T = TutoriableObjectType;
    using P = TutorialPointerAnimation;
    constexpr float kAtOnce = -1.0f;
    // Steps of an earlier showing are destroyed here, so index 0 is again a fresh drag step.
    steps.clear();
    steps.push_back(std::make_unique<TutorialStepDragAnywhere>(true, T::ScreenCenter, "Move", "your plane",
                                                               T::ScreenBottom, P::Move, kAtOnce, false));
    steps.push_back(std::make_unique<TutorialStepReleaseTouch>(false, T::ScreenCenterABitHigher, "Release your finger",
                                                               "to drop the bomb", T::ScreenCenterABitRighter,
                                                               P::Release, 1.0f, false));
    // With None there is no marker to point at; the popup's Setup hides the hand for that value.
    steps.push_back(std::make_unique<TutorialStepDestroyTarget>(false, T::ScreenTop, "Destroy", "the target", T::None,
                                                                P::None, kAtOnce, false));
    steps.push_back(std::make_unique<TutorialStepAttention>(false, T::Goals, "Collect",
                                                            "These items to \ncomplete a level!", T::None, P::None,
                                                            1.0f, true));
    GoToStep(0);
}

}  // namespace game
