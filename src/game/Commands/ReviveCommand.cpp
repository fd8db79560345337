#include "game/Commands/ReviveCommand.h"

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
    timer = &gameTimer;
    gameTimer.OnEnd.Add(this, &ReviveCommand::EndGame);
    gameTimer.OnCancel.Add(this, &ReviveCommand::OnTimerCancelled);
    Retain();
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
