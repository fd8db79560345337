#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game/Utils/TimerEvent.h"

namespace game {

// A named countdown on GAME time: it stands still while the time scale is 0. A component on an
// object of its own under the TimerManager's root; it lives as long as its manager.
//
// States: idle (never played, TimeLeft 0), running, ended (TimeLeft <= 0 after End), cancelled
// (TimeLeft > 0, stopped, no listeners). Play and IncreaseTime return it to running.
class Timer final : public engine::Component {
public:
    TimerEvent OnCancel;
    // Never raised by the timer; kept for listeners that want them.
    TimerEvent OnResume;
    TimerEvent OnPause;
    TimerEvent OnStart;
    // Once per frame while running, after the frame's game time was taken off.
    TimerEvent OnTick;
    // On the frame after the tick that brought the time to 0 or below (or inside Play(0)).
    TimerEvent OnEnd;

    void Initialize(std::string name);
    // Starts a run of `time` game seconds. The first tick runs inside this call and takes no time
    // off; each later frame takes off its game delta.
    void Play(float time);
    // Adds `time` to the run (ended or not) and runs again; listeners stay, OnStart is not raised.
    void IncreaseTime(float time);
    // Stops a running timer, raises OnCancel and drops every listener. The times keep their
    // values (TimeCompleted and Progress still describe the run). Nothing at all when ended.
    void Cansel();
    // Stops the countdown and raises OnEnd; listeners stay.
    void End();
    bool IsStart() const { return durationLeft > 0.0f; }
    bool IsEnd() const { return durationLeft <= 0.0f; }

    const std::string& Id() const { return id; }
    float TimeLeft() const { return durationLeft; }
    float TimeCompleted() const { return duration - durationLeft; }
    // Fraction left: 1 at the start, 0 at the end. 0 for a run of no length (never played, or
    // Play(0)), so the display, its colour and the stars never see a division by zero.
    float Progress() const { return duration > 0.0f ? durationLeft / duration : 0.0f; }
    float Duration() const { return duration; }
    bool running() const;

    // Stops the countdown and drops every listener without raising anything: the manager's
    // context is going, and nothing of it may be called again.
    void Shutdown();

    void OnDestroy() override;

private:
    engine::Routine Tick(uint64_t run);
    void StopCountdown();
    void ClearListeners();

    std::string id;
    float duration = 0.0f;
    float durationLeft = 0.0f;
    engine::RoutineHandle countdown;
    uint64_t generation = 0;
};

}  // namespace game
