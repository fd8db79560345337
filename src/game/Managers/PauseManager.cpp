/*
 * Turns pause signals and nested holds into the engine's time scale. ProcessPause records the wish
 * in IsPause and SetPause applies it, while holds_ above zero keeps the scale at 0 and postpones
 * the wish until ReleaseHold.
 */
#include "game/Managers/PauseManager.h"

#include <functional>

#include "engine/core/Engine.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "game/Core/Signals.h"
#include "game/Utils/CoroutineExecutor.h"
#include "ioc/Injector.h"

namespace game {

namespace {
// Both parameters are taken by value so the coroutine frame owns them across the wait.
engine::Routine ReleaseAfter(float delayRealSeconds, std::function<void()> release) {
    co_await engine::WaitRealSeconds{delayRealSeconds};
    release();
}
}  // namespace

void PauseManager::Inject(ioc::Injector& injector) {
    gamePauseWithDelaySignal = &injector.Get<GamePauseWithDelaySignal>();
}

PauseManager::~PauseManager() {
    if (gamePauseWithDelaySignal) gamePauseWithDelaySignal->RemoveListener(this, &PauseManager::ProcessPause);
    // The context that paused is gone; the next one starts with IsPause false, so time runs.
    if (engine::Engine::CurrentOrNull()) engine::Time::SetTimeScale(1.0f);
}

void PauseManager::Init() {
    if (gamePauseWithDelaySignal) gamePauseWithDelaySignal->AddListener(this, &PauseManager::ProcessPause);
}

void PauseManager::ProcessPause(bool isPause, float delay) {
    IsPause = isPause;
    // A release under a hold comes due later, through SetPause.
    if (holds_ > 0 && isPause) wishChangedDuringHold_ = true;
    if (isPause) {
        engine::Time::SetTimeScale(0.0f);
        return;
    }
    // The callback reads IsPause when it comes due: after a release with a 2 second delay and a
    // new pause 1 second later, it writes 0 again.
    CoroutineExecutor::StartShared(ReleaseAfter(delay, life_.Wrap([this] { SetPause(); })), "PauseManager");
}

void PauseManager::SetPause() {
    if (holds_ > 0) {
        wishChangedDuringHold_ = true;
        return;
    }
    engine::Time::SetTimeScale(IsPause ? 0.0f : 1.0f);
}

void PauseManager::Hold() {
    if (holds_++ > 0) return;
    // Only the first hold records the scale; a nested one would record the 0 set below.
    scaleBeforeHold_ = engine::Time::timeScale();
    wishChangedDuringHold_ = false;
    engine::Time::SetTimeScale(0.0f);
}

void PauseManager::ReleaseHold() {
    // The zero test comes first so that a surplus release cannot make the count negative.
    if (holds_ == 0 || --holds_ > 0) return;
    if (wishChangedDuringHold_) {
        SetPause();
    } else {
        engine::Time::SetTimeScale(scaleBeforeHold_);
    }
}

}  // namespace game
