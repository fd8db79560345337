#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#if __has_include(<coroutine>)
#include <coroutine>
namespace engine::coro {
using std::coroutine_handle;
using std::noop_coroutine;
using std::suspend_always;
using std::suspend_never;
}  // namespace engine::coro
#else
// The browser build's libc++ (emscripten 3.1.6) still has coroutines only as the TS header; clang
// takes its types just the same.
#include <experimental/coroutine>
namespace engine::coro {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace engine::coro
#endif

// Routines: C++20 coroutines that wait on frames and time, run by the engine on the main thread.
//
//   Routine Blink(Handle<GameObject> go) {
//       co_await WaitSeconds{0.5f};          // game time: stands still while timeScale is 0
//       if (!go) co_return;                  // re-check handles after every wait
//       go->SetActive(false);
//       co_await WaitRealSeconds{0.2f};      // real time: runs on while paused
//   }
//
// A waiting routine is resumed in the routine phase of a later frame (never the frame in which it
// started waiting), except EndOfFrame, which resumes at the end of the same frame. `co_await` on
// another Routine runs it to completion as a nested step.
namespace engine {

struct RoutineEntry;

class [[nodiscard]] Routine {
public:
    struct promise_type {
        RoutineEntry* entry = nullptr;
        coro::coroutine_handle<> continuation;

        Routine get_return_object() { return Routine(coro::coroutine_handle<promise_type>::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            coro::coroutine_handle<> await_suspend(coro::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool valid() const { return static_cast<bool>(handle_); }
    // Hands the coroutine frame to the scheduler.
    Handle Release() { return std::exchange(handle_, {}); }

    // Nested: co_await child routine.
    bool await_ready() const noexcept { return !handle_; }
    coro::coroutine_handle<> await_suspend(coro::coroutine_handle<promise_type> parent) noexcept;
    void await_resume() noexcept {}

private:
    Handle handle_;
};

// Resume on the next frame.
struct NextFrame {};
// Resume once `seconds` of game time (scaled) have passed.
struct WaitSeconds {
    float seconds = 0.0f;
};
// Resume once `seconds` of real time have passed, whatever the time scale.
struct WaitRealSeconds {
    float seconds = 0.0f;
};
// Resume on the first later frame on which `predicate` returns true (checked every frame).
struct WaitUntil {
    std::function<bool()> predicate;
};
// Resume at the end of this frame, after rendering.
struct EndOfFrame {};

// Identifies a started routine; stays valid (and harmless) after the routine ends.
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    friend bool operator==(RoutineHandle a, RoutineHandle b) { return a.id == b.id; }
};

enum class RoutineWait { None, NextFrame, GameTime, RealTime, Until, EndOfFrame };

namespace detail {
struct WaitAwaiter {
    RoutineWait kind;
    double seconds = 0.0;
    std::function<bool()> predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(coro::coroutine_handle<Routine::promise_type> h) noexcept;
    void await_resume() noexcept {}
};
}  // namespace detail

inline detail::WaitAwaiter operator co_await(NextFrame) { return {RoutineWait::NextFrame, 0.0, {}}; }
inline detail::WaitAwaiter operator co_await(WaitSeconds w) { return {RoutineWait::GameTime, static_cast<double>(w.seconds), {}}; }
inline detail::WaitAwaiter operator co_await(WaitRealSeconds w) { return {RoutineWait::RealTime, static_cast<double>(w.seconds), {}}; }
inline detail::WaitAwaiter operator co_await(WaitUntil w) {
    return {RoutineWait::Until, 0.0, std::move(w.predicate)};
}
inline detail::WaitAwaiter operator co_await(EndOfFrame) { return {RoutineWait::EndOfFrame, 0.0, {}}; }

}  // namespace engine
