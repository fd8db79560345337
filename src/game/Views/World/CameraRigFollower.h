#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Transform;
}

namespace game {

// Keeps the camera rig over the plane without being part of it: copies the target's X and Z and
// turns towards its heading with exponential smoothing. Height and pitch belong to the rig's root
// (the plane's model changes animate them), so they are left alone. Follows nothing once the
// target is gone, inactive (a crashed plane) or StopFollowing was called (a plane shot down): the
// view then rests where the plane was last seen.
class CameraRigFollower final : public engine::Component {
public:
    engine::Handle<engine::Transform> target;
    // How quickly the heading catches up, per second: 1 - exp(-sharpness * dt) of the gap each frame.
    float headingSharpness = 4.0f;

    void StopFollowing() { following_ = false; }
    bool IsFollowing() const { return following_; }
    // The smoothed heading in degrees, in [0, 360).
    float Heading() const { return heading_; }

    void Start() override;
    void LateUpdate() override;

private:
    // Whether the target can be followed this frame.
    bool TargetUsable() const;
    static float TargetHeading(const engine::Transform& target);
    void Apply();

    bool following_ = true;
    float heading_ = 0.0f;
};

}  // namespace game
