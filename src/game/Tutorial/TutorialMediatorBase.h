#pragma once

#include "game/Tutorial/TutorialType.h"
#include "ioc/Mediator.h"

namespace ioc {
class Injector;
}

namespace game {

class ProgressManager;
class StartTutorialSignal;
class TutorialQueue;
class TutorialViewBase;

// Keeps its tutorial hidden until a start request of its type, for a tutorial not yet completed,
// leaves the tutorial queue.
class TutorialMediatorBase : public ioc::Mediator {
public:
    void Inject(ioc::Injector& injector);
    void OnRegister() override;
    void OnRemove() override;

    void ProcessStartTutorial(TutorialType type);

protected:
    // The tutorial driven; derived mediators set it before the base registration runs.
    TutorialViewBase* view = nullptr;

private:
    StartTutorialSignal* startTutorialSignal = nullptr;
    ProgressManager* progressManager = nullptr;
    TutorialQueue* tutorialQueue = nullptr;
};

}  // namespace game
