/*
 * Works on two sets of data: owned counts, which sit in the progress model and are saved after a
 * change, and countdown states, which live only in this object. Activation can spend from the
 * counts, then starts a routine that lowers the remaining time frame by frame and ends in
 * Deactivate. Clear and ResetAll reach the same Deactivate early, after stopping the routine.
 * Inject has to come first, because the signals are dispatched without a null check.
 */
#include "game/Managers/BoosterManager.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Time.h"
#include "game/Configs/BoosterConfig.h"
#include "game/Core/Config.h"
#include "game/Core/Signals.h"
#include "game/Managers/ProgressManager.h"
#include "game/Managers/SavesManager.h"
#include "game/Utils/CoroutineExecutor.h"
#include "game/Utils/SaturatingAdd.h"
#include "ioc/Injector.h"

namespace game {

BoosterManager::~BoosterManager() {
    // A running routine holds a reference to a state owned by this object, so it has to be stopped
    // before the states are destroyed. No deactivation signal is sent here.
    for (auto& [type, state] : _states) StopTimer(*state);
}

void BoosterManager::Inject(ioc::Injector& injector) {
    // The progress model is optional and the count methods cope with its absence; the signals are
    // fetched unconditionally.
    if (injector.HasBinding<ProgressManager>()) Progress = &injector.Get<ProgressManager>();
    addedBoosterSignal = &injector.Get<AddedBoosterSignal>();
    boosterActivatedSignal = &injector.Get<BoosterActivatedSignal>();
    boosterDeactivatedSignal = &injector.Get<BoosterDeactivatedSignal>();
}

int BoosterManager::GetBoosterCount(BoosterType type) const {
    if (!Progress) {
        engine::Log::Warning("BoosterManager: Progress not injected");
        return 0;
    }
    return std::max(0, Progress->BoosterCounts ? Owned(*Progress->BoosterCounts, type) : StartAmount(type));
}

// A kind the save has never held a count for (a document written before the kind existed, or
// one without counts) owns its start amount: it is shown, spent and added to like a stored
// count. Once spent or added to, the stored count is the truth, so a spent booster stays spent.
int BoosterManager::Owned(const BoosterCountMap& counts, BoosterType type) {
    const int* stored = counts.Find(type);
    return stored ? *stored : StartAmount(type);
}

int BoosterManager::StartAmount(BoosterType type) {
    const Config* config = Config::Instance;
    return config && config->BoosterConfig() ? config->BoosterConfig()->GetBooster(type).StartAmount() : 0;
}

BoosterCountMap& BoosterManager::EnsureDict() {
    if (!Progress->BoosterCounts) Progress->BoosterCounts = std::make_shared<BoosterCountMap>();
    return *Progress->BoosterCounts;
}

void BoosterManager::AddBoosters(BoosterType type, int amount) {
    if (amount <= 0 || !Progress) return;
    BoosterCountMap& counts = EnsureDict();
    // The right side of an assignment is evaluated first, so Owned looks before operator[] adds an
    // entry. With a start amount of 3 and nothing stored, adding 2 stores 5; taking the reference
    // to the entry first would lose the 3.
    counts[type] = SaturatingAdd(Owned(counts, type), amount);
    addedBoosterSignal->Dispatch(type);
    SaveNow();
}

bool BoosterManager::TryConsumeBoosters(BoosterType type, int amount) {
    if (amount <= 0 || !Progress) return false;
    BoosterCountMap& counts = EnsureDict();
    // Read without creating an entry, so a refused request leaves the kind unstored and still
    // worth its start amount. With a start amount of 3, taking 2 stores 1.
    const int have = Owned(counts, type);
    if (have < amount) return false;
    counts[type] = std::max(0, have - amount);
    SaveNow();
    return true;
}

bool BoosterManager::ActivateBooster(BoosterType type, float durationSeconds, int consumeAmount, bool consume) {
    if (durationSeconds <= 0.0f) return false;
    // Tested before anything is consumed, so no booster is spent on a countdown that cannot run.
    if (!CoroutineExecutor::Instance) {
        engine::Log::Warning("BoosterManager: Executor not injected");
        return false;
    }
    BoosterState& s = GetOrCreate(type);
    if (s.Active) return true;
    if (consume && !TryConsumeBoosters(type, std::max(1, consumeAmount))) return false;
    StopTimer(s);
    // Active and Remaining are set before the routine starts because its first step runs inside
    // StartShared. With Remaining still 0 it would skip its loop and deactivate the booster before
    // the activation signal.
    s.Active = true;
    s.Remaining = durationSeconds;
    s.Routine = CoroutineExecutor::StartShared(TimerRoutine(type, s), "BoosterManager");
    boosterActivatedSignal->Dispatch(type);
    return true;
}

bool BoosterManager::IsActive(BoosterType type) const {
    const auto* s = _states.Find(type);
    return s && (*s)->Active;
}

float BoosterManager::GetRemaining(BoosterType type) const {
    const auto* s = _states.Find(type);
    return s && (*s)->Active ? (*s)->Remaining : 0.0f;
}

void BoosterManager::Clear(BoosterType type) {
    auto* s = _states.Find(type);
    if (!s || !(*s)->Active) return;
    StopTimer(**s);
    Deactivate(type, **s);
}

void BoosterManager::ResetAll() {
    for (auto& [type, s] : _states) {
        if (!s->Active) continue;
        StopTimer(*s);
        Deactivate(type, *s);
    }
}

engine::Routine BoosterManager::TimerRoutine(BoosterType type, BoosterState& s) {
    // The first step runs inside ActivateBooster, so the end is always on a later frame.
    while (s.Remaining > 0.0f) {
        // The frame of activation counts too. A duration of 0.01 s with a 0.016 s frame drops
        // below zero at once, yet the wait below still puts the end on the next frame.
        s.Remaining -= engine::Time::deltaTime();
        co_await engine::NextFrame{};
    }
    // Dropped before the signal goes out: a listener may activate the booster again, and
    // ActivateBooster would otherwise call StopTimer on the routine that is still executing here.
    s.Routine = {};
    Deactivate(type, s);
}

// Resets the state before dispatching, so listeners already see the booster as inactive with 0
// seconds left and can start it anew.
void BoosterManager::Deactivate(BoosterType type, BoosterState& s) {
    s.Remaining = 0.0f;
    s.Active = false;
    boosterDeactivatedSignal->Dispatch(type);
}

void BoosterManager::StopTimer(BoosterState& s) {
    if (s.Routine) {
        // With no current engine there is no scheduler to ask, and the handle is simply dropped.
        if (auto* e = engine::Engine::CurrentOrNull()) e->routines().Stop(s.Routine);
    }
    s.Routine = {};
}

BoosterManager::BoosterState& BoosterManager::GetOrCreate(BoosterType type) {
    auto& slot = _states[type];
    if (!slot) slot = std::make_unique<BoosterState>();
    return *slot;
}

void BoosterManager::SaveNow() {
    if (Progress && Progress->SavesManager()) Progress->SavesManager()->Save();
}

}  // namespace game
