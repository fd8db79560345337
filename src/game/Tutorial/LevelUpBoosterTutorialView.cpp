/*
 * Builds the tutorial's single step each time it is shown and starts it, once the base view's Show
 * has run.
 */
#include "game/Tutorial/LevelUpBoosterTutorialView.h"

#include <memory>

#include "game/Tutorial/TutorialSteps.h"

namespace game {

void LevelUpBoosterTutorialView::Show() {
    TutorialViewBase::Show();
    using T = TutoriableObjectType;
    using P = TutorialPointerAnimation;
    constexpr float kAtOnce = -1.0f;
    // Showing the tutorial again would otherwise append a second step behind the old one, and
    // index 0 would be the old one.
    steps.clear();
    steps.push_back(std::make_unique<TutorialStepActivateBooster>(true, T::LevelUpBooster, "Increase the level",
                                                                  "of your plane for\n10 seconds",
                                                                  T::LevelUpBoosterClick, P::Click, kAtOnce, false));
    GoToStep(0);
}

}  // namespace game
