/*
 * Finds or creates named timers, each on its own object under one root made on first use. Requests
 * and destruction both test handles, since the root or a timer may already be gone.
 */
#include "game/Utils/TimerManager.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/Utils/Timer.h"

namespace game {

TimerManager::~TimerManager() {
    for (auto& [id, timer] : timers) {
        // Stopped before the root is destroyed, so no listener is raised on the way out.
        if (timer) timer->Shutdown();
    }
    if (engine::Engine::CurrentOrNull() && timersRoot) engine::Destroy(&timersRoot->gameObject());
}

void TimerManager::CreateRoot() {
    engine::GameObject& root = engine::GameObject::Create("Timers");
    engine::DontDestroyOnLoad(root);
    timersRoot = &root.transform();
}

Timer& TimerManager::GetTimer(const std::string& id) {
    if (!timersRoot) {
        CreateRoot();
        // Timers of a root destroyed from outside are gone with it.
        timers.clear();
    }
    // A known name whose timer was destroyed gets a new one, which replaces the dead handle.
    if (auto it = timers.find(id); it != timers.end() && it->second) return *it->second;
    return CreateTimer(id);
}

Timer& TimerManager::CreateTimer(const std::string& id) {
    engine::GameObject& go = engine::GameObject::Create(id, timersRoot.Get());
    Timer& timer = go.AddComponent<Timer>();
    timer.Initialize(id);
    timers[id] = &timer;
    return timer;
}

}  // namespace game
