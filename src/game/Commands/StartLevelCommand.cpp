/*
 * Runs a level's time limit: Execute starts the shared "Game" timer and listens to it, then either
 * its end or its cancel releases the command. Inject must come first.
 */
#include "game/Commands/StartLevelCommand.h"

#include "game/Configs/LevelsConfig.h"
#include "game/Core/Config.h"
#include "game/Core/Signals.h"
#include "game/Managers/ProgressManager.h"
#include "game/Utils/Timer.h"
#include "game/Utils/TimerManager.h"
#include "ioc/Injector.h"

namespace game {

StartLevelCommand::~StartLevelCommand() {
    // Empty when Execute never ran or a cancel reset it; otherwise the timer must not keep
    // listeners bound to a destroyed command.
    if (!timer) return;
    timer->OnEnd.Remove(this, &StartLevelCommand::EndGame);
    timer->OnCancel.Remove(this, &StartLevelCommand::OnTimerCancelled);
}

void StartLevelCommand::Inject(ioc::Injector& injector) {
    config = &injector.Get<Config>();
    timerManager = &injector.Get<TimerManager>();
    loseLevelSignal = &injector.Get<LoseLevelSignal>();
    progressManager = &injector.Get<ProgressManager>();
}

void StartLevelCommand::Execute() {
    const LevelsConfig::Level level =
        config->LevelsConfig() ? config->LevelsConfig()->GetLevelByIndex(progressManager->Level) : LevelsConfig::Level{};
    Timer& gameTimer = timerManager->GetTimer("Game");
    // Comes before the listeners are added, so cancelling a previous run does not reach this
    // command's OnTimerCancelled.
    gameTimer.Cansel();
    gameTimer.Play(level.TimeComplete());
    timer = &gameTimer;
    gameTimer.OnEnd.Add(this, &StartLevelCommand::EndGame);
    // A cancel drops the end listener: nothing is left for this command to do.
    gameTimer.OnCancel.Add(this, &StartLevelCommand::OnTimerCancelled);
    // Balanced by one Release, in EndGame or in OnTimerCancelled.
    Retain();
}

void StartLevelCommand::EndGame() {
    if (timer) {
        timer->OnEnd.Remove(this, &StartLevelCommand::EndGame);
        timer->OnCancel.Remove(this, &StartLevelCommand::OnTimerCancelled);
    }
    Release();
    if (!progressManager->IsWaitingToComplete()) loseLevelSignal->Dispatch(LoseReason::EndTime);
}

void StartLevelCommand::OnTimerCancelled() {
    // With the handle empty, the destructor has nothing to detach.
    timer.Reset();
    Release();
}

}  // namespace game
