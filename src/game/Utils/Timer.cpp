#include "game/Utils/Timer.h"

#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Time.h"

namespace game {

void Timer::Initialize(std::string name) {
    id = std::move(name);
    duration = 0.0f;
    durationLeft = 0.0f;
}

bool Timer::running() const {
    return countdown && engine::Engine::Current().routines().IsRunning(countdown);
}

void Timer::StopCountdown() {
    // Also when the time is already out: a countdown that brought it to 0 waits a frame before
    // it ends, and must not tick on beside the new one.
    if (countdown) StopRoutine(countdown);
    countdown = {};
    ++generation;
}

void Timer::Play(float time) {
    StopCountdown();
    duration = time;
    durationLeft = time;
    countdown = StartRoutine(Tick(generation));
    OnStart.Raise();
}

void Timer::IncreaseTime(float time) {
    StopCountdown();
    duration += time;
    durationLeft += time;
    countdown = StartRoutine(Tick(generation));
}

void Timer::Cansel() {
    if (durationLeft <= 0.0f) return;
    StopCountdown();
    OnCancel.Raise();
    ClearListeners();
}

void Timer::End() {
    StopCountdown();
    OnEnd.Raise();
}

void Timer::ClearListeners() {
    OnCancel.Clear();
    OnResume.Clear();
    OnPause.Clear();
    OnStart.Clear();
    OnTick.Clear();
    OnEnd.Clear();
}

void Timer::Shutdown() {
    StopCountdown();
    ClearListeners();
}

void Timer::OnDestroy() { Shutdown(); }

// `run` tells this countdown from a later one: a stop from inside the first step (a listener
// cancelling in Play) happens before the handle is known.
//
// The first step runs inside Play or IncreaseTime and takes no time off: the frame delta at that
// moment belongs to a frame the run did not see (a 90-second run still shows 1:30 after Play).
engine::Routine Timer::Tick(uint64_t run) {
    bool first = true;
    while (run == generation) {
        if (durationLeft <= 0.0f) {
            End();
            co_return;
        }
        if (!first) durationLeft -= engine::Time::deltaTime();
        first = false;
        OnTick.Raise();
        co_await engine::NextFrame{};
    }
}

}  // namespace game
