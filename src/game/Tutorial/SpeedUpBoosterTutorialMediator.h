/*
 * Ties the shared tutorial mediation to the speed booster's view, whose typed pointer is kept from
 * injection to registration.
 */
#pragma once

#include "game/Tutorial/TutorialMediatorBase.h"

namespace game {

class SpeedUpBoosterTutorialView;

class SpeedUpBoosterTutorialMediator final : public TutorialMediatorBase {
public:
    void Inject(ioc::Injector& injector);
    void OnRegister() override;

private:
    SpeedUpBoosterTutorialView* tutorialView = nullptr;
};

}  // namespace game
