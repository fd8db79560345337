/*
 * Ties the shared tutorial mediation to one concrete view, whose typed pointer is kept from
 * injection to registration.
 */
#pragma once

#include "game/Tutorial/TutorialMediatorBase.h"

namespace game {

class LevelUpBoosterTutorialView;

class LevelUpBoosterTutorialMediator final : public TutorialMediatorBase {
public:
    void Inject(ioc::Injector& injector);
    void OnRegister() override;

private:
    LevelUpBoosterTutorialView* tutorialView = nullptr;
};

}  // namespace game
