#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/tween/Tween.h"

namespace engine {

class Transform;

// Tweens of a transform. Each one has the transform as its target (Tweens::Kill(&transform)
// stops them all) and is linked to the transform's object, so it dies with it. Durations are
// game seconds unless SetRealTime() is chained; rotations turn along the shortest arc.

Tween TweenPosition(Transform& transform, glm::vec3 endValue, float duration);
// World height only; x and z stay free for others to move.
Tween TweenPositionY(Transform& transform, float endY, float duration);
Tween TweenLocalPosition(Transform& transform, glm::vec3 endValue, float duration);
Tween TweenLocalPositionY(Transform& transform, float endY, float duration);
Tween TweenScale(Transform& transform, glm::vec3 endValue, float duration);
// The same scale on all three axes.
Tween TweenScale(Transform& transform, float endValue, float duration);
Tween TweenRotation(Transform& transform, glm::quat endValue, float duration);
Tween TweenRotation(Transform& transform, glm::vec3 endEulerDegrees, float duration);
Tween TweenLocalRotation(Transform& transform, glm::quat endValue, float duration);
Tween TweenLocalRotation(Transform& transform, glm::vec3 endEulerDegrees, float duration);

// Punches swing the local value out along `punch` and back, `vibrato` half-oscillations in all,
// the backswings scaled by `elasticity` (0..1); they end exactly where they started.
Tween PunchPosition(Transform& transform, glm::vec3 punch, float duration, int vibrato = 10,
                    float elasticity = 1.0f);
Tween PunchScale(Transform& transform, glm::vec3 punch, float duration, int vibrato = 10,
                 float elasticity = 1.0f);
// `punchDegrees`: Euler angles on top of the local rotation.
Tween PunchRotation(Transform& transform, glm::vec3 punchDegrees, float duration, int vibrato = 10,
                    float elasticity = 1.0f);

// Shakes jump the local value between `vibrato` random offsets of at most `strength` per axis
// (each new direction at most `randomness` degrees away from straight back, 0..180), fading out
// towards the end if asked, and end exactly where they started. They draw from engine::Random.
Tween ShakePosition(Transform& transform, float duration, glm::vec3 strength, int vibrato = 10,
                    float randomness = 90.0f, bool fadeOut = true);
Tween ShakePosition(Transform& transform, float duration, float strength, int vibrato = 10,
                    float randomness = 90.0f, bool fadeOut = true);
Tween ShakeRotation(Transform& transform, float duration, glm::vec3 strengthDegrees, int vibrato = 10,
                    float randomness = 90.0f, bool fadeOut = true);

}  // namespace engine
