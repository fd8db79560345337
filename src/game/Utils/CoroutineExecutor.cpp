/*
 * Keeps a static pointer to the runner that woke last and starts callers' routines on it, or on
 * the engine when there is none.
 */
#include "game/Utils/CoroutineExecutor.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"

namespace game {

CoroutineExecutor* CoroutineExecutor::Instance = nullptr;

engine::RoutineHandle CoroutineExecutor::StartShared(engine::Routine routine, std::string_view caller) {
    if (Instance) return Instance->StartRoutine(std::move(routine));
    engine::Log::Warning(std::string(caller) + ": no CoroutineExecutor in the scene; the routine runs on the engine");
    return engine::Engine::Current().routines().Start(std::move(routine));
}

void CoroutineExecutor::Awake() { Instance = this; }

void CoroutineExecutor::OnDestroy() {
    // A newer runner may have taken over Instance; destroying the older one must not clear it.
    if (Instance == this) Instance = nullptr;
}

}  // namespace game
