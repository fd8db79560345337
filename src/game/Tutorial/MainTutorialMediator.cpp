/*
 * Hands the base mediator the main tutorial's view before the base registration runs, so the base
 * skips its lookup.
 */
#include "game/Tutorial/MainTutorialMediator.h"

#include "game/Tutorial/MainTutorialView.h"

namespace game {

void MainTutorialMediator::Inject(ioc::Injector& injector) {
    TutorialMediatorBase::Inject(injector);
    tutorialView = &viewAs<MainTutorialView>();
}

void MainTutorialMediator::OnRegister() {
    view = tutorialView;
    TutorialMediatorBase::OnRegister();
}

}  // namespace game
