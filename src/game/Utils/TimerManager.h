#pragma once

#include <string>
#include <unordered_map>

#include "engine/core/Object.h"

namespace engine {
class Transform;
}

namespace game {

class Timer;

// Named countdown timers of one application context ("Game" is the level's time limit).
//
// The timers sit under a root object "Timers" that survives scene loads, but they belong to this
// manager: when the context (and with it the manager) goes, every timer is stopped, loses its
// listeners and is destroyed, so a timer of an old context never ends into a new one.
class TimerManager {
public:
    TimerManager() = default;
    ~TimerManager();
    TimerManager(const TimerManager&) = delete;
    TimerManager& operator=(const TimerManager&) = delete;

    // The timer of that name, made (idle) on first request. Valid until the manager goes.
    Timer& GetTimer(const std::string& id);

private:
    void CreateRoot();
    Timer& CreateTimer(const std::string& id);

    std::unordered_map<std::string, engine::Handle<Timer>> timers;
    engine::Handle<engine::Transform> timersRoot;
};

}  // namespace game
