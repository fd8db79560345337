/*
 * Passes static tween calls on to the TweenManager of whichever engine is current. The manager is
 * looked up afresh on each call and nothing is stored here, so a call made without an engine is
 * lost, not queued. The forwarding calls get the manager through Require, which logs a failure
 * under the caller's name, while Manager does the same lookup silently. Apart from the callback
 * check in Value, arguments go on unchecked.
 */
#include "engine/tween/Tweens.h"

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/tween/TweenManager.h"

namespace engine {

namespace {
// Callers must still test the result: the error is logged here, but null is returned.
TweenManager* Require(const char* what) {
    TweenManager* m = Tweens::Manager();
    if (!m) Log::Error(fmt::format("Tweens::{}: no engine is running; create an engine::Engine first", what));
    return m;
}
}  // namespace

TweenManager* Tweens::Manager() {
    Engine* engine = Engine::CurrentOrNull();
    // system() yields a reference, so the result is null only when there is no engine.
    return engine ? &engine->system<TweenManager>() : nullptr;
}

Tween Tweens::To(std::function<float()> getter, std::function<void(float)> setter, float endValue,
                 float duration) {
    TweenManager* m = Require("To");
    // Without a manager the moves never run, and both callbacks are destroyed with the parameters.
    return m ? m->To(std::move(getter), std::move(setter), endValue, duration) : Tween{};
}

Tween Tweens::To(std::function<glm::vec2()> getter, std::function<void(glm::vec2)> setter, glm::vec2 endValue,
                 float duration) {
    TweenManager* m = Require("To");
    return m ? m->To(std::move(getter), std::move(setter), endValue, duration) : Tween{};
}

Tween Tweens::To(std::function<glm::vec3()> getter, std::function<void(glm::vec3)> setter, glm::vec3 endValue,
                 float duration) {
    TweenManager* m = Require("To");
    return m ? m->To(std::move(getter), std::move(setter), endValue, duration) : Tween{};
}

Tween Tweens::To(std::function<glm::vec4()> getter, std::function<void(glm::vec4)> setter, glm::vec4 endValue,
                 float duration) {
    TweenManager* m = Require("To");
    return m ? m->To(std::move(getter), std::move(setter), endValue, duration) : Tween{};
}

Tween Tweens::To(std::function<glm::quat()> getter, std::function<void(glm::quat)> setter, glm::quat endValue,
                 float duration) {
    TweenManager* m = Require("To");
    return m ? m->To(std::move(getter), std::move(setter), endValue, duration) : Tween{};
}

// Built on the float To with a getter that returns the captured `from`, so the start value is the
// same whenever it is read.
Tween Tweens::Value(float from, float to, float duration, std::function<void(float)> onValue) {
    TweenManager* m = Require("Value");
    if (!m) return {};
    // Calling an empty std::function throws, so it is refused here, before a tween exists that
    // would call it at a step. The manager is checked first, so without an engine only that error
    // is logged.
    if (!onValue) {
        Log::Error("Tweens::Value: the value callback must be set; no tween was made");
        return {};
    }
    return m->To([from] { return from; }, std::move(onValue), to, duration);
}

Tween Tweens::Punch(std::function<glm::vec3()> getter, std::function<void(glm::vec3)> setter, glm::vec3 punch,
                    float duration, int vibrato, float elasticity) {
    TweenManager* m = Require("Punch");
    return m ? m->Punch(std::move(getter), std::move(setter), punch, duration, vibrato, elasticity) : Tween{};
}

Tween Tweens::Shake(std::function<glm::vec3()> getter, std::function<void(glm::vec3)> setter, float duration,
                    glm::vec3 strength, int vibrato, float randomness, bool fadeOut) {
    TweenManager* m = Require("Shake");
    return m ? m->Shake(std::move(getter), std::move(setter), duration, strength, vibrato, randomness,
                        fadeOut)
             : Tween{};
}

Tween Tweens::DelayedCall(float seconds, std::function<void()> callback, bool realTime) {
    TweenManager* m = Require("DelayedCall");
    return m ? m->DelayedCall(seconds, std::move(callback), realTime) : Tween{};
}

engine::Sequence Tweens::Sequence() {
    TweenManager* m = Require("Sequence");
    // Inside this class plain `Sequence` names the static method, so the handle type needs its
    // namespace.
    return m ? m->NewSequence() : engine::Sequence{};
}

// A result of 0 means either that nothing matched or that no engine is running; only the log tells
// them apart. The other counting calls below share this.
int Tweens::Kill(const void* target, bool complete) {
    TweenManager* m = Require("Kill");
    return m ? m->Kill(target, complete) : 0;
}

int Tweens::KillById(int id, bool complete) {
    TweenManager* m = Require("KillById");
    return m ? m->KillById(id, complete) : 0;
}

int Tweens::KillAll(bool complete) {
    TweenManager* m = Require("KillAll");
    return m ? m->KillAll(complete) : 0;
}

int Tweens::Complete(const void* target) {
    TweenManager* m = Require("Complete");
    return m ? m->Complete(target) : 0;
}

int Tweens::Rewind(const void* target) {
    TweenManager* m = Require("Rewind");
    return m ? m->Rewind(target) : 0;
}

int Tweens::Pause(const void* target) {
    TweenManager* m = Require("Pause");
    return m ? m->Pause(target) : 0;
}

int Tweens::Play(const void* target) {
    TweenManager* m = Require("Play");
    return m ? m->Play(target) : 0;
}

bool Tweens::IsTweening(const void* target) {
    TweenManager* m = Require("IsTweening");
    // The && skips the manager call when there is none, so a missing engine reads as not tweening.
    return m && m->IsTweening(target);
}

void Tweens::SetCapacity(int tweens, int sequences) {
    // Call this once the engine exists: sizes given earlier are dropped, not remembered for later.
    if (TweenManager* m = Require("SetCapacity")) m->SetCapacity(tweens, sequences);
}

}  // namespace engine
