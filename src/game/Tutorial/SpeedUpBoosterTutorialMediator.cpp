/*
 * Hands the base mediator the speed booster's view before the base registration runs, so the base
 * skips its own lookup.
 */
#include "game/Tutorial/SpeedUpBoosterTutorialMediator.h"

#include "game/Tutorial/SpeedUpBoosterTutorialView.h"

namespace game {

void SpeedUpBoosterTutorialMediator::Inject(ioc::Injector& injector) {
    TutorialMediatorBase::Inject(injector);
    tutorialView = &viewAs<SpeedUpBoosterTutorialView>();
}

void SpeedUpBoosterTutorialMediator::OnRegister() {
    view = tutorialView;
    TutorialMediatorBase::OnRegister();
}

}  // namespace game
