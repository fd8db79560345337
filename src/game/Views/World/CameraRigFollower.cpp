/*
 * Moves the rig over its target and eases its heading. Start snaps to the target's heading, and
 * each LateUpdate then closes part of the gap before Apply writes the pose. Both check
 * TargetUsable first, because Apply dereferences the target unchecked.
 */
#include "game/Views/World/CameraRigFollower.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace game {

namespace {

// fmod keeps the sign of its input, so -30 stays -30 and needs the added 360 to become 330.
float Wrap360(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    return d < 0.0f ? d + 360.0f : d;
}

// The signed shortest turn from `from` to `to`, in (-180, 180].
float DeltaAngle(float from, float to) {
    // From 350 to 10, -340 wraps to 20; from 10 to 350, 340 becomes -20.
    float d = Wrap360(to - from);
    return d > 180.0f ? d - 360.0f : d;
}

}  // namespace

bool CameraRigFollower::TargetUsable() const {
    const engine::Transform* t = target.Get();
    return following_ && t && !t->IsDestroying() && t->gameObject().activeInHierarchy();
}

float CameraRigFollower::TargetHeading(const engine::Transform& t) {
    const glm::vec3 f = t.forward();
    // Straight up or down has no heading: keep the current one.
    if (f.x * f.x + f.z * f.z < 1e-8f) return NAN;
    // atan2 takes x first, so +Z is 0 and +X is 90 degrees.
    return Wrap360(glm::degrees(std::atan2(f.x, f.z)));
}

void CameraRigFollower::Start() {
    if (!TargetUsable()) return;
    const float h = TargetHeading(*target);
    if (!std::isnan(h)) heading_ = h;
    Apply();
}

void CameraRigFollower::LateUpdate() {
    if (!TargetUsable()) return;
    const float h = TargetHeading(*target);
    if (!std::isnan(h)) {
        // The exponential makes the result independent of frame rate for a steady target. At
        // sharpness 4 and 1/60 s the share is about 0.064, so a 20 degree gap closes by about 1.3.
        const float share = 1.0f - std::exp(-headingSharpness * engine::Time::deltaTime());
        heading_ = Wrap360(heading_ + DeltaAngle(heading_, h) * share);
    }
    Apply();
}

void CameraRigFollower::Apply() {
    const glm::vec3 p = target->position();
    transform().SetPositionAndRotation(glm::vec3(p.x, transform().position().y, p.z),
                                       glm::angleAxis(glm::radians(heading_), glm::vec3(0.0f, 1.0f, 0.0f)));
}

}  // namespace game
