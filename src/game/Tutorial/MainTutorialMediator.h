/*
 * Ties the shared tutorial mediation to the main tutorial's view, kept as a typed pointer from
 * injection on.
 */
#pragma once

#include "game/Tutorial/TutorialMediatorBase.h"

namespace game {

class MainTutorialView;

class MainTutorialMediator final : public TutorialMediatorBase {
public:
    void Inject(ioc::Injector& injector);
    void OnRegister() override;

private:
    MainTutorialView* tutorialView = nullptr;
};

}  // namespace game
