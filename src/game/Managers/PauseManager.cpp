#include "game/Managers/PauseManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Time.h"
#include "game/Core/Signals.h"
#include "ioc/Injector.h"

namespace game {

namespace {
engine::Routine ReleaseAfter(float delayRealSeconds, std::weak_ptr<PauseManager*> manager) {
    co_await engine::WaitRealSeconds{delayRealSeconds};
    if (auto alive = manager.lock()) (*alive)->SetPause();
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
    if (isPause) {
        engine::Time::SetTimeScale(0.0f);
        return;
    }
    engine::Engine::Current().routines().Start(ReleaseAfter(delay, self));
}

void PauseManager::SetPause() { engine::Time::SetTimeScale(IsPause ? 0.0f : 1.0f); }

}  // namespace game
