#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class GameObject;
struct TimeState;

struct RoutineEntry {
    uint64_t id = 0;
    Routine::Handle root;
    coro::coroutine_handle<> leaf;  // the innermost frame to resume
    Handle<GameObject> owner;
    bool hasOwner = false;
    RoutineWait wait = RoutineWait::None;
    double until = 0.0;
    int suspendFrame = 0;
    uint64_t suspendSerial = 0;
    std::function<bool()> predicate;
    bool running = false;
    bool done = false;
};

// Runs every routine of one engine. Main thread only.
class RoutineScheduler {
public:
    explicit RoutineScheduler(const TimeState& time) : time_(time) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the first step now. With an owner, the routine dies with that object.
    RoutineHandle Start(Routine routine, GameObject* owner = nullptr);
    // Safe from inside the routine itself (it stops at its next wait) and for ended routines.
    void Stop(RoutineHandle handle);
    void StopAllOwnedBy(const GameObject* owner);
    bool IsRunning(RoutineHandle handle) const;

    // Frame phases.
    void RunWaiting();
    void RunEndOfFrame();

    size_t activeCount() const;
    // Set by the routine machinery while a frame is being resumed.
    void OnSuspend(RoutineEntry& entry, RoutineWait kind, double seconds, std::function<bool()> predicate);

private:
    void Resume(RoutineEntry& entry);
    void Kill(RoutineEntry& entry);
    void Compact();
    bool Due(const RoutineEntry& entry) const;

    const TimeState& time_;
    std::vector<std::unique_ptr<RoutineEntry>> entries_;
    std::unordered_map<uint64_t, RoutineEntry*> byId_;
    uint64_t nextId_ = 1;
    uint64_t serial_ = 1;
    int iterating_ = 0;
    bool needsCompact_ = false;
};

}  // namespace engine
