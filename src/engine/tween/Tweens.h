#pragma once

#include <functional>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace engine {

class TweenManager;

// The tween library's front door: static calls on the current engine's TweenManager (created on
// first use). Without an engine every call logs an error and returns a dead handle or 0.
//
//   Tweens::To([&] { return cg.alpha; }, [&](float a) { cg.alpha = a; }, 1.0f, 0.35f)
//       .SetOwner(cg).SetRealTime().SetEase(Ease::OutQuad);
//   Tweens::DelayedCall(2.0f, [this] { Win(); }, /*realTime=*/false);
//   Tweens::Sequence().AppendInterval(delay).AppendCallback([this] { SetPause(); }).SetRealTime();
//
// Durations are seconds of game time unless the tween is set to real time (SetRealTime), and
// every tween makes its first step on the frame after the one it was made in.
class Tweens {
public:
    // Reads the start value with `getter` when the tween starts and writes every step through
    // `setter`. Capture nothing that may die before the tween: link the tween (SetLink/SetOwner)
    // to the object whose state the setter touches.
    static Tween To(std::function<float()> getter, std::function<void(float)> setter, float endValue,
                    float duration);
    static Tween To(std::function<glm::vec2()> getter, std::function<void(glm::vec2)> setter,
                    glm::vec2 endValue, float duration);
    static Tween To(std::function<glm::vec3()> getter, std::function<void(glm::vec3)> setter,
                    glm::vec3 endValue, float duration);
    // Also colours (rgba).
    static Tween To(std::function<glm::vec4()> getter, std::function<void(glm::vec4)> setter,
                    glm::vec4 endValue, float duration);
    static Tween To(std::function<glm::quat()> getter, std::function<void(glm::quat)> setter,
                    glm::quat endValue, float duration);
    // A float of the tween's own from `from` to `to`, handed to `onValue` at every step.
    static Tween Value(float from, float to, float duration, std::function<void(float)> onValue);

    // Punch and shake of any vector (see TweenManager::Punch/Shake; TransformTweens.h has the
    // transform versions).
    static Tween Punch(std::function<glm::vec3()> getter, std::function<void(glm::vec3)> setter,
                       glm::vec3 punch, float duration, int vibrato = 10, float elasticity = 1.0f);
    static Tween Shake(std::function<glm::vec3()> getter, std::function<void(glm::vec3)> setter,
                       float duration, glm::vec3 strength, int vibrato = 10, float randomness = 90.0f,
                       bool fadeOut = true);

    // Calls `callback` after `seconds` of game time, or of real time when `realTime` (then it runs
    // while the game is paused). Never earlier than the next frame's tween update.
    static Tween DelayedCall(float seconds, std::function<void()> callback, bool realTime);

    // A new, empty sequence on game time.
    static engine::Sequence Sequence();

    // Root tweens and sequences only (tweens inside a sequence go with their sequence).
    // Each returns how many were affected.
    static int Kill(const void* target, bool complete = false);
    static int KillById(int id, bool complete = false);
    static int KillAll(bool complete = false);
    static int Complete(const void* target);
    static int Rewind(const void* target);
    static int Pause(const void* target);
    static int Play(const void* target);
    static bool IsTweening(const void* target);

    // Preallocates room for this many live tweens and sequences at once; more still works.
    static void SetCapacity(int tweens, int sequences);

    // The current engine's manager (created on first use), or null without an engine.
    static TweenManager* Manager();
};

}  // namespace engine
