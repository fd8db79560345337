/*
 * Runs chains of coroutines one step at a time and lets them sleep between frames. Start takes
 * over a Routine's frame and resumes it at once; a wait then calls OnSuspend, which records in the
 * chain's RoutineEntry what it waits for, and RunWaiting or RunEndOfFrame resumes it when that is
 * met. Nested routines share one entry: leaf is the frame to resume, root the one to destroy. A
 * routine that ends while running is only marked done, and Kill destroys it once control is back
 * in the scheduler.
 */
#include "engine/core/Routine.h"

#include <exception>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Time.h"

namespace engine {

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

// Returning the child's handle starts it directly while the parent stays suspended. The child
// takes over the parent's entry, so a wait at any depth is recorded in the same place.
coro::coroutine_handle<> Routine::await_suspend(coro::coroutine_handle<promise_type> parent) noexcept {
    auto& child = handle_.promise();
    child.entry = parent.promise().entry;
    child.continuation = parent;
    if (child.entry) child.entry->leaf = handle_;
    return handle_;
}

coro::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    coro::coroutine_handle<promise_type> h) noexcept {
    auto& p = h.promise();
    // A finished child hands control to its parent only while the chain is live. After an
    // exception or a Stop from inside, done is set, so the parent is not resumed and control falls
    // back to Resume, whose caller kills the chain.
    if (p.continuation && p.entry && !p.entry->done) {
        p.entry->leaf = p.continuation;
        return p.continuation;
    }
    if (p.entry) p.entry->done = true;
    return coro::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Exception(std::string("Routine failed: ") + e.what());
    } catch (...) {
        Log::Exception("Routine failed with an unknown exception");
    }
    // The whole routine stops, nested callers included.
    if (entry) entry->done = true;
}

void detail::WaitAwaiter::await_suspend(coro::coroutine_handle<Routine::promise_type> h) noexcept {
    RoutineEntry* entry = h.promise().entry;
    if (!entry) return;
    entry->leaf = h;
    Engine::Current().routines().OnSuspend(*entry, kind, seconds, std::move(predicate));
}

RoutineScheduler::~RoutineScheduler() {
    for (auto& e : entries_) {
        if (e->root) e->root.destroy();
    }
}

RoutineHandle RoutineScheduler::Start(Routine routine, GameObject* owner) {
    if (!routine.valid()) return {};
    auto entry = std::make_unique<RoutineEntry>();
    entry->id = nextId_++;
    entry->root = routine.Release();
    entry->root.promise().entry = entry.get();
    entry->leaf = entry->root;
    entry->owner = owner;
    // Tells a routine that never had an owner from one whose owner is gone; only the second is
    // killed.
    entry->hasOwner = owner != nullptr;
    RoutineEntry& ref = *entry;
    byId_[ref.id] = &ref;
    entries_.push_back(std::move(entry));
    RoutineHandle handle{ref.id};
    Resume(ref);
    if (ref.done) Kill(ref);
    return handle;
}

void RoutineScheduler::OnSuspend(RoutineEntry& entry, RoutineWait kind, double seconds,
                                 std::function<bool()> predicate) {
    entry.wait = kind;
    entry.suspendFrame = time_.frameCount;
    entry.suspendSerial = serial_;
    entry.predicate = std::move(predicate);
    if (kind == RoutineWait::GameTime) entry.until = time_.time + seconds;
    if (kind == RoutineWait::RealTime) entry.until = time_.realtime + seconds;
}

void RoutineScheduler::Resume(RoutineEntry& entry) {
    entry.running = true;
    // Cleared before resuming, because the next wait calls OnSuspend from inside resume() and sets
    // the new value.
    entry.wait = RoutineWait::None;
    entry.leaf.resume();
    entry.running = false;
}

void RoutineScheduler::Kill(RoutineEntry& entry) {
    if (entry.running) {
        // Stopping itself: the frame is on the stack; finish it when it next suspends.
        entry.done = true;
        return;
    }
    if (entry.root) {
        // Root and id are cleared before the frame is destroyed, so a destructor in it that stops
        // this same routine finds nothing to destroy twice.
        auto root = std::exchange(entry.root, {});
        entry.done = true;
        byId_.erase(entry.id);
        root.destroy();
    }
    needsCompact_ = true;
    // During a pass the emptied entry stays in place, so the loop's indexes remain right; the pass
    // compacts at its end.
    if (iterating_ == 0) Compact();
}

void RoutineScheduler::Compact() {
    if (!needsCompact_) return;
    needsCompact_ = false;
    std::erase_if(entries_, [](const std::unique_ptr<RoutineEntry>& e) { return !e->root; });
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    auto it = byId_.find(handle.id);
    if (it != byId_.end()) Kill(*it->second);
}

void RoutineScheduler::StopAllOwnedBy(const GameObject* owner) {
    ++iterating_;
    for (size_t i = 0; i < entries_.size(); ++i) {
        RoutineEntry& e = *entries_[i];
        if (e.root && e.hasOwner && e.owner.Get() == owner) Kill(e);
    }
    --iterating_;
    if (iterating_ == 0) Compact();
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    auto it = byId_.find(handle.id);
    return it != byId_.end() && !it->second->done;
}

size_t RoutineScheduler::activeCount() const { return byId_.size(); }

bool RoutineScheduler::Due(const RoutineEntry& e) const {
    // A wait begun in frame 10 is first looked at in frame 11, even one of 0 seconds.
    if (e.suspendFrame >= time_.frameCount) return false;
    // Frame steps are floats: ten steps of 0.02 add up to a hair under 0.2, and a wait of 0.2 s
    // would otherwise resume one frame late. A microsecond is far below any frame.
    constexpr double kSlack = 1e-6;
    switch (e.wait) {
        case RoutineWait::NextFrame: return true;
        case RoutineWait::GameTime: return time_.time + kSlack >= e.until;
        case RoutineWait::RealTime: return time_.realtime + kSlack >= e.until;
        case RoutineWait::Until: return !e.predicate || e.predicate();
        case RoutineWait::None:
        case RoutineWait::EndOfFrame: return false;
    }
    return false;
}

void RoutineScheduler::RunWaiting() {
    ++serial_;
    ++iterating_;
    // Counted beforehand: routines started during the pass are appended and have already run their
    // first step in Start.
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        RoutineEntry& e = *entries_[i];
        if (!e.root) continue;
        if (e.done || (e.hasOwner && !e.owner)) {
            Kill(e);
            continue;
        }
        if (!Due(e)) continue;
        Resume(e);
        if (e.done) Kill(e);
    }
    --iterating_;
    Compact();
}

void RoutineScheduler::RunEndOfFrame() {
    // Keeps a routine that waits for EndOfFrame again from looping within one phase. In phase 3 a
    // wait recorded at serial 2 is resumed; its new wait records 3 and is skipped until a later
    // phase.
    const uint64_t phase = ++serial_;
    ++iterating_;
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        RoutineEntry& e = *entries_[i];
        if (!e.root || e.wait != RoutineWait::EndOfFrame || e.suspendSerial >= phase) continue;
        if (e.done || (e.hasOwner && !e.owner)) {
            Kill(e);
            continue;
        }
        Resume(e);
        if (e.done) Kill(e);
    }
    --iterating_;
    Compact();
}

}  // namespace engine
