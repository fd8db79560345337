#pragma once

#include "engine/core/Object.h"
#include "ioc/Command.h"

namespace ioc {
class Injector;
}

namespace game {

class Config;
class LoseLevelSignal;
class ProgressManager;
class Timer;
class TimerManager;

// LevelStartedSignal: (re)starts the "Game" timer with the level's time limit. The command stays
// alive (retained) until the timer ends or is cancelled, and then loses the level on time unless
// every goal is met and the win is on its way.
class StartLevelCommand final : public ioc::Command {
public:
    ~StartLevelCommand() override;
    void Inject(ioc::Injector& injector);
    void Execute();
    // The "Game" timer ended: runs once.
    void EndGame();

private:
    void OnTimerCancelled();

    const Config* config = nullptr;
    TimerManager* timerManager = nullptr;
    LoseLevelSignal* loseLevelSignal = nullptr;
    ProgressManager* progressManager = nullptr;
    engine::Handle<Timer> timer;
};

}  // namespace game
