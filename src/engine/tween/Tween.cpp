/*
 * Carries out the calls made on a tween handle by finding the manager through its id, resolving
 * the handle to a slot there, and reading or changing that slot. The handle holds only three
 * numbers, so copies of it act on the same tween. If either lookup fails, queries answer false or
 * 0 and setters just return the handle, which keeps chains going. Options are written straight
 * into the slot, while jumps in time and deaths go through the manager's slot functions. Complete,
 * Rewind, Pause, Play and Restart first ask CanControl, because a tween inside a sequence is
 * driven by that sequence.
 */
#include "engine/tween/Tween.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/TweenManager.h"

namespace engine {

TweenManager* Tween::Manager() const {
    // Id 0 belongs to a default-constructed handle and skips the lookup. Looking the manager up by
    // id on each call means no handle keeps a pointer to it.
    return manager_ ? TweenManager::Find(manager_) : nullptr;
}

bool Tween::IsActive() const {
    TweenManager* m = Manager();
    return m && m->Resolve(*this);
}

bool Tween::IsPlaying() const {
    TweenManager* m = Manager();
    auto* s = m ? m->Resolve(*this) : nullptr;
    return s && !s->paused && !s->complete;
}

bool Tween::IsComplete() const {
    TweenManager* m = Manager();
    auto* s = m ? m->Resolve(*this) : nullptr;
    return s && s->complete;
}

float Tween::elapsed() const {
    TweenManager* m = Manager();
    auto* s = m ? m->Resolve(*this) : nullptr;
    // The slot's clock includes the delay. With a delay of 0.5, a clock of 2 gives 1.5, and a
    // clock of 0.2 gives 0 instead of a negative time.
    return s ? static_cast<float>(std::max(0.0, s->elapsed - static_cast<double>(s->delay))) : 0.0f;
}

float Tween::duration() const {
    TweenManager* m = Manager();
    auto* s = m ? m->Resolve(*this) : nullptr;
    return s ? s->duration : 0.0f;
}

float Tween::delay() const {
    TweenManager* m = Manager();
    auto* s = m ? m->Resolve(*this) : nullptr;
    return s ? s->delay : 0.0f;
}

int Tween::loops() const {
    TweenManager* m = Manager();
    auto* s = m ? m->Resolve(*this) : nullptr;
    return s ? s->loops : 0;
}

int Tween::completedLoops() const {
    TweenManager* m = Manager();
    auto* s = m ? m->Resolve(*this) : nullptr;
    return s ? s->completedLoops : 0;
}

Tween& Tween::SetEase(Ease ease) {
    if (TweenManager* m = Manager()) {
        if (auto* s = m->Resolve(*this)) {
            s->ease = ease;
            // Drops a curve set earlier, so the latest SetEase call decides. The ease parameters
            // stay as they were: an overshoot given before still applies if a Back ease is chosen
            // here.
            s->curve.reset();
        }
    }
    return *this;
}

Tween& Tween::SetEase(Ease ease, float overshoot) {
    if (TweenManager* m = Manager()) {
        if (auto* s = m->Resolve(*this)) {
            s->ease = ease;
            s->easeParams.overshoot = overshoot;
            s->curve.reset();
        }
    }
    return *this;
}

Tween& Tween::SetEase(Ease ease, float amplitude, float period) {
    if (TweenManager* m = Manager()) {
        if (auto* s = m->Resolve(*this)) {
            s->ease = ease;
            s->easeParams.amplitude = amplitude;
            s->easeParams.period = period;
            s->curve.reset();
        }
    }
    return *this;
}

Tween& Tween::SetEase(const AnimationCurve& curve) {
    if (TweenManager* m = Manager()) {
        // The slot gets its own copy, so the caller's curve may change or go away afterwards. The
        // ease field is left alone.
        if (auto* s = m->Resolve(*this)) s->curve = std::make_unique<AnimationCurve>(curve);
    }
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (TweenManager* m = Manager()) {
        if (auto* s = m->Resolve(*this)) {
            // Once the tween has started, its clock has already passed the delay, and a new value
            // would shift the time played, which is the clock minus the delay.
            if (s->started) {
                Log::Warning(
                    "Tween::SetDelay: the tween has already started; set the delay in the frame it is made");
            } else {
                s->delay = std::max(0.0f, seconds);
            }
        }
    }
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (TweenManager* m = Manager()) {
        if (auto* s = m->Resolve(*this)) {
            // The parent is known only after the tween has been placed in a sequence, so this
            // catches endless loops asked for after that.
            if (loops < 0 && s->parent != TweenManager::kNone) {
                Log::Warning(
                    "Tween::SetLoops: endless loops cannot play inside a sequence; the tween plays once");
                loops = 1;
            }
            // Any negative count is stored as -1, and 0 becomes 1, so the stored count is either
            // -1 or at least 1.
            s->loops = loops < 0 ? -1 : std::max(1, loops);
            s->loopType = type;
        }
    }
    return *this;
}

Tween& Tween::SetRealTime(bool realTime) {
    if (TweenManager* m = Manager()) {
        if (auto* s = m->Resolve(*this)) s->realTime = realTime;
    }
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    if (TweenManager* m = Manager()) {
        if (auto* s = m->Resolve(*this)) {
            // A relative end is worked out from the start value, so the flag has to be set before
            // that value is read. From fixes it at once, which is why SetRelative has to come
            // before From in a chain.
            if (s->startValuesSet) {
                Log::Warning(
                    "Tween::SetRelative: the start value is already fixed (started, or From); set it first");
            } else {
                s->relative = relative;
            }
        }
    }
    return *this;
}

Tween& Tween::From(bool relative) {
    if (TweenManager* m = Manager()) {
        if (auto* s = m->Resolve(*this)) m->ApplyFrom(*s, relative);
    }
    return *this;
}

Tween& Tween::SetTarget(const void* target) {
    if (TweenManager* m = Manager()) {
        if (auto* s = m->Resolve(*this)) s->target = target;
    }
    return *this;
}

Tween& Tween::SetLink(GameObject& obj) {
    if (TweenManager* m = Manager()) {
        if (auto* s = m->Resolve(*this)) {
            s->link = Handle<GameObject>(obj);
            // Kept apart from the handle, so that a slot that was never linked can be told from
            // one whose object has been destroyed.
            s->hasLink = true;
        }
    }
    return *this;
}

Tween& Tween::SetId(int id) {
    if (TweenManager* m = Manager()) {
        if (auto* s = m->Resolve(*this)) s->id = id;
    }
    return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
    if (TweenManager* m = Manager()) {
        if (auto* s = m->Resolve(*this)) s->autoKill = autoKill;
    }
    return *this;
}

Tween& Tween::OnStart(std::function<void()> callback) {
    if (TweenManager* m = Manager()) {
        if (auto* s = m->Resolve(*this)) {
            s->onStart = std::move(callback);
            // The bit mirrors whether a callback is present, so it must change together with the
            // function. Passing an empty function removes the callback and clears its bit.
            s->callbacks = static_cast<uint8_t>(s->onStart ? s->callbacks | TweenManager::kOnStart
                                                           : s->callbacks & ~TweenManager::kOnStart);
        }
    }
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    if (TweenManager* m = Manager()) {
        if (auto* s = m->Resolve(*this)) {
            s->onUpdate = std::move(callback);
            s->callbacks = static_cast<uint8_t>(s->onUpdate ? s->callbacks | TweenManager::kOnUpdate
                                                            : s->callbacks & ~TweenManager::kOnUpdate);
        }
    }
    return *this;
}

Tween& Tween::OnStepComplete(std::function<void()> callback) {
    if (TweenManager* m = Manager()) {
        if (auto* s = m->Resolve(*this)) {
            s->onStepComplete = std::move(callback);
            s->callbacks =
                static_cast<uint8_t>(s->onStepComplete ? s->callbacks | TweenManager::kOnStepComplete
                                                       : s->callbacks & ~TweenManager::kOnStepComplete);
        }
    }
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (TweenManager* m = Manager()) {
        if (auto* s = m->Resolve(*this)) {
            s->onComplete = std::move(callback);
            // Set from the stored function after the move, since the parameter no longer holds the
            // callback by then.
            s->callbacks = static_cast<uint8_t>(s->onComplete ? s->callbacks | TweenManager::kOnComplete
                                                              : s->callbacks & ~TweenManager::kOnComplete);
        }
    }
    return *this;
}

Tween& Tween::OnKill(std::function<void()> callback) {
    if (TweenManager* m = Manager()) {
        // Has no bit in the callbacks mask, unlike the other four.
        if (auto* s = m->Resolve(*this)) s->onKill = std::move(callback);
    }
    return *this;
}

void Tween::Kill(bool complete) {
    TweenManager* m = Manager();
    auto* s = m ? m->Resolve(*this) : nullptr;
    if (!s) return;
    if (s->parent != TweenManager::kNone) {
        // Inside a sequence a tween can only stop taking part; it completes with its sequence.
        if (complete) m->CanControl(*s, "Kill(complete)");
        m->KillSlot(index_);
        return;
    }
    // Passing true makes the tween die after completing even when auto-kill is off; Complete
    // passes false and leaves that to the option.
    complete ? m->CompleteSlot(index_, true) : m->KillSlot(index_);
}

void Tween::Complete() {
    TweenManager* m = Manager();
    auto* s = m ? m->Resolve(*this) : nullptr;
    if (s && m->CanControl(*s, "Complete")) m->CompleteSlot(index_, false);
}

void Tween::Rewind() {
    TweenManager* m = Manager();
    auto* s = m ? m->Resolve(*this) : nullptr;
    if (s && m->CanControl(*s, "Rewind")) m->RewindSlot(index_);
}

void Tween::Pause() {
    TweenManager* m = Manager();
    auto* s = m ? m->Resolve(*this) : nullptr;
    // Only the flag changes. The clock stays where it is, so Play carries on from the same point.
    if (s && m->CanControl(*s, "Pause")) s->paused = true;
}

void Tween::Play() {
    TweenManager* m = Manager();
    auto* s = m ? m->Resolve(*this) : nullptr;
    if (s && m->CanControl(*s, "Play")) s->paused = false;
}

void Tween::Restart() {
    TweenManager* m = Manager();
    auto* s = m ? m->Resolve(*this) : nullptr;
    if (!s || !m->CanControl(*s, "Restart")) return;
    m->RewindSlot(index_);
    // Rewinding leaves the tween paused, so the flag is cleared afterwards; the other order would
    // leave it standing still. The handle is resolved again first, so nothing is written if the
    // tween did not survive the rewind.
    if (m->Resolve(*this)) s->paused = false;
}

}  // namespace engine
