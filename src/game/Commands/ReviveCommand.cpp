#include "game/Commands/ReviveCommand.h"

#include "game/Commands/StartLevelCommand.h"
#include "game/Core/Signals.h"
#include "game/Managers/ProgressManager.h"
#include "game/Utils/Timer.h"
#include "game/Utils/TimerManager.h"
#include "ioc/Injector.h"

namespace game {

ReviveCommand::~ReviveCommand() {
    if (!timer) return;
    timer->OnEnd.Remove(this, &ReviveCommand::EndGame);
    timer->OnCancel.Remove(this, &ReviveCommand::OnTimerCancelled);
}

void ReviveCommand::Inject(ioc::Injector& injector) {
    timerManager = &injector.Get<TimerManager>();
    progressManager = &injector.Get<ProgressManager>();
    loseLevelSignal = &injector.Get<LoseLevelSignal>();
}

void ReviveCommand::Execute() {
    Timer& gameTimer = timerManager->GetTimer("Game");
    gameTimer.IncreaseTime(kReviveSeconds);
    // After a crash the level's time-out is still attached (the lose panel came without one): it
    // will end the extended run, and a second listener would lose the level twice.
    if (IsTimeOutAttached(gameTimer)) return;
    timer = &gameTimer;
    gameTimer.OnEnd.Add(this, &ReviveCommand::EndGame);
    gameTimer.OnCancel.Add(this, &ReviveCommand::OnTimerCancelled);
    Retain();
}

bool ReviveCommand::IsTimeOutAttached(const Timer& gameTimer) {
    return gameTimer.OnEnd.HasListenerOf<StartLevelCommand>() || gameTimer.OnEnd.HasListenerOf<ReviveCommand>();
}

void ReviveCommand::EndGame() {
    if (timer) {
        timer->OnEnd.Remove(this, &ReviveCommand::EndGame);
        timer->OnCancel.Remove(this, &ReviveCommand::OnTimerCancelled);
    }
    Release();
    if (!progressManager->IsWaitingToComplete()) loseLevelSignal->Dispatch(LoseReason::EndTime);
}

void ReviveCommand::OnTimerCancelled() {
    timer.Reset();
    Release();
}

}  // namespace game
