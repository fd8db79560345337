#pragma once

#include "engine/core/Object.h"
#include "ioc/Mediator.h"

namespace ioc {
class Injector;
}

namespace game {

class ProgressManager;
class Timer;
class TimerManager;
class TimerView;
class TutorFinishedSignal;
class TutorStepChangedSignal;

// Shows the "Game" timer on its view every tick. The display waits for the main tutorial: hidden
// until it is completed, and during it shown only from its step 4 on.
class TimerMediator final : public ioc::Mediator {
public:
    // From the main tutorial's step on which the timer is explained.
    static constexpr int kFirstStepWithTimer = 4;

    void Inject(ioc::Injector& injector);
    void OnRegister() override;
    void OnRemove() override;

    void Init();
    void OnTickTimer();
    void ProcessTutorStepChanged();
    void ProcessTutorFinished();

private:
    TimerView& View() const;

    TimerManager* timerManager = nullptr;
    TutorStepChangedSignal* tutorStepChangedSignal = nullptr;
    TutorFinishedSignal* tutorFinishedSignal = nullptr;
    ProgressManager* progressManager = nullptr;
    engine::Handle<Timer> timer;
};

}  // namespace game
