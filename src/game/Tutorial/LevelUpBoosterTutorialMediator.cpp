/*
 * Hands the base mediator the level-up booster's view before the base registration runs, so the
 * base skips its own lookup.
 */
#include "game/Tutorial/LevelUpBoosterTutorialMediator.h"

#include "game/Tutorial/LevelUpBoosterTutorialView.h"

namespace game {

void LevelUpBoosterTutorialMediator::Inject(ioc::Injector& injector) {
    TutorialMediatorBase::Inject(injector);
    tutorialView = &viewAs<LevelUpBoosterTutorialView>();
}

void LevelUpBoosterTutorialMediator::OnRegister() {
    view = tutorialView;
    TutorialMediatorBase::OnRegister();
}

}  // namespace game
