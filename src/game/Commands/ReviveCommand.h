#pragma once

#include "engine/core/Object.h"
#include "ioc/Command.h"

namespace ioc {
class Injector;
}

namespace game {

class LoseLevelSignal;
class ProgressManager;
class Timer;
class TimerManager;

// ReviveSignal: 60 more seconds on the "Game" timer, and an end listener that loses the level on
// time again unless the win is on its way. No limit on revives, but at most one time-out listener
// per level: after a crash the one attached at the start (or by an earlier revive) still waits.
class ReviveCommand final : public ioc::Command {
public:
    static constexpr float kReviveSeconds = 60.0f;

    ~ReviveCommand() override;
    void Inject(ioc::Injector& injector);
    void Execute();
    void EndGame();
    // A listener of the level flow (the start's or a revive's) waits for the timer's end.
    static bool IsTimeOutAttached(const Timer& gameTimer);

private:
    void OnTimerCancelled();

    TimerManager* timerManager = nullptr;
    ProgressManager* progressManager = nullptr;
    LoseLevelSignal* loseLevelSignal = nullptr;
    engine::Handle<Timer> timer;
};

}  // namespace game
