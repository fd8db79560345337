/*
 * Plays the authored shake that matches an event type as a tween on the object's local position.
 * Shake rewinds the previous tween, picks an axis and starts a new one, whose every step adds
 * Offset to the rest position. One handle holds the current shake, so a new one replaces the old
 * instead of adding to it.
 */
#include "game/Views/World/CameraShaker.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <glm/vec3.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

namespace game {

float CameraShaker::Offset(float c, float strength, int vibrato) {
    // With strength 2 and vibrato 5, c = 0.1 gives 0.9 * 2 * sin(pi / 2) = 1.8, and c = 0.3 gives
    // -1.4.
    return (1.0f - c) * strength * std::sin(c * std::numbers::pi_v<float> * static_cast<float>(vibrato));
}

void CameraShaker::Shake(ShakeType shakeType) {
    const auto model =
        std::find_if(shakeModels.begin(), shakeModels.end(),
                     [shakeType](const CameraShakeModel& m) { return m.ShakeType == shakeType; });
    // An event without a model leaves a running shake alone, since the rewind comes later. With
    // several models for one type, the first wins.
    if (model == shakeModels.end()) return;
    // Back to where the last shake began; a finished one is a dead handle and ignores this.
    shakeTween.Rewind();
    // A copy, so the tween's callback does not depend on the vector's element.
    const CameraShakeModel shake = *model;
    // Written as a negation so that NaN is caught along with zero and negative durations.
    if (!(shake.Duration > 0.0f)) {
        // Stays rewound; killed so it does not wait, paused, for ever.
        shakeTween.Kill();
        return;
    }

    glm::vec3 axis(0.0f);
    switch (shake.Direction) {
        case ShakeDirection::Vertical:
            axis = {0.0f, 1.0f, 0.0f};
            break;
        case ShakeDirection::Horizontal:
            axis = {1.0f, 0.0f, 0.0f};
            break;
        case ShakeDirection::BothAxes:
            // Not normalised: both axes move by the full offset, so the diagonal travel is about
            // 1.41 times it.
            axis = {1.0f, 1.0f, 0.0f};
            break;
        case ShakeDirection::Old:
            shakeTween.Kill();
            shakeTween = engine::ShakePosition(transform(), shake.Duration, shake.Strength, shake.Vibrato,
                                               90.0f, true);
            return;
        default:
            return;
    }
    shakeTween.Kill();
    // Read after the rewind; taken mid-shake it would include the old offset, and the rest
    // position would drift.
    const glm::vec3 rest = transform().localPosition();
    engine::Handle<engine::Transform> target(&transform());
    shakeTween = engine::Tweens::Value(0.0f, 1.0f, shake.Duration, [target, rest, axis, shake](float c) {
                     if (target)
                         target->SetLocalPosition(rest + axis * Offset(c, shake.Strength, shake.Vibrato));
                 }).SetOwner(*this);
}

}  // namespace game
