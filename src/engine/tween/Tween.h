#pragma once

#include <cstdint>
#include <functional>

#include "engine/tween/Easing.h"

namespace engine {

class AnimationCurve;
class GameObject;
class TweenManager;

enum class LoopType {
    Restart,  // every loop starts again from the start value
    Yoyo,     // every other loop plays backwards
};

// A handle to a tween (or a sequence, or a delayed call) owned by the TweenManager.
//
// Handles are small values; keep them across frames freely. Once the tween has died (killed,
// or completed and auto-killed) every query answers false or 0 and every call does nothing, so a
// stale handle is always safe. A default-constructed handle is such a dead handle.
//
// Timing: a tween made during frame N first advances in frame N + 1, by that frame's delta of
// game time (Time::deltaTime, the default) or of real time with SetRealTime() (runs while the game
// is paused). After its delay it reads its start value (so a tween starts from wherever the value
// is then), calls OnStart, and plays for `duration` seconds per loop. On the last loop's end it
// takes the exact end value and calls OnUpdate, OnComplete, then OnKill as it dies.
//
// Options are meant to be set in the frame the tween is made (chained on the factory call);
// the ease, loops and callbacks may also be changed later.
class Tween {
public:
    Tween() = default;

    bool IsActive() const;
    explicit operator bool() const { return IsActive(); }
    // Alive, not paused and not complete (true during the delay).
    bool IsPlaying() const;
    // Only a tween with SetAutoKill(false) can be alive and complete.
    bool IsComplete() const;
    // Seconds played after the delay, all loops included.
    float elapsed() const;
    // Seconds of one loop.
    float duration() const;
    float delay() const;
    int loops() const;
    int completedLoops() const;

    // OutQuad unless set (Linear for sequences).
    Tween& SetEase(Ease ease);
    // Back eases: `overshoot` (default 1.70158).
    Tween& SetEase(Ease ease, float overshoot);
    // Elastic eases: amplitude and period (see EaseParams).
    Tween& SetEase(Ease ease, float amplitude, float period);
    // Eased progress = curve.Evaluate(progress) with progress in [0, 1].
    Tween& SetEase(const AnimationCurve& curve);
    // Seconds before the tween starts, on its own time base.
    Tween& SetDelay(float seconds);
    // `loops` -1 plays forever (not allowed inside a sequence); 0 counts as 1.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // Real time (unscaled, runs while the time scale is 0) instead of game time.
    Tween& SetRealTime(bool realTime = true);
    // The end value is added to the start value read when the tween starts.
    Tween& SetRelative(bool relative = true);
    // Plays from `value` (the end value given at creation) to the present value: the present
    // value is read and `value` applied at once, in this call. With `relative` the start is the
    // present value plus the given one.
    Tween& From(bool relative = false);
    // Identity for Tweens::Kill(target) and friends; never dereferenced.
    Tween& SetTarget(const void* target);
    // Killed (OnKill, no OnComplete) on the first update after `obj` is destroyed; from then on
    // it never touches anything again.
    Tween& SetLink(GameObject& obj);
    // The usual set-up of a tween that drives a component: target = &component (the address as
    // passed, so Tweens::Kill(this) from inside that class matches), linked to its object.
    template <class TComponent>
    Tween& SetOwner(TComponent& component) {
        SetTarget(&component);
        return SetLink(component.gameObject());
    }
    Tween& SetId(int id);
    // With false the tween stays alive when complete (for Restart/Rewind) until killed.
    Tween& SetAutoKill(bool autoKill);

    Tween& OnStart(std::function<void()> callback);
    // After every change of value.
    Tween& OnUpdate(std::function<void()> callback);
    // At the end of every loop.
    Tween& OnStepComplete(std::function<void()> callback);
    Tween& OnComplete(std::function<void()> callback);
    // When the tween dies for whatever reason (killed, completed, its link destroyed), once.
    // Not called when the engine itself shuts down.
    Tween& OnKill(std::function<void()> callback);

    // Dies. With `complete` it first jumps to the end (an infinite tween to the end of its
    // present loop) and calls OnUpdate and OnComplete; a tween that had not started starts first.
    void Kill(bool complete = false);
    // Jumps to the end and calls OnComplete; then dies unless auto-kill is off.
    void Complete();
    // Back to the start values (delay included) and paused. Callbacks are not called.
    void Rewind();
    void Pause();
    void Play();
    // Rewind, then Play.
    void Restart();

    friend bool operator==(const Tween& a, const Tween& b) {
        return a.manager_ == b.manager_ && a.index_ == b.index_ && a.generation_ == b.generation_;
    }

protected:
    friend class TweenManager;
    Tween(uint32_t manager, uint32_t index, uint32_t generation)
        : manager_(manager), index_(index), generation_(generation) {}
    TweenManager* Manager() const;

    uint32_t manager_ = 0;
    uint32_t index_ = 0;
    uint32_t generation_ = 0;
};

}  // namespace engine
