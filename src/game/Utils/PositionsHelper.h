#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace game {

// Holder of the game camera's transform and its rig's forward direction of this frame (injected
// singleton, rebuilt with every context). The camera view writes both; others read them.
class PositionsHelper {
public:
    // Null until the camera view has started (or once the camera is gone).
    engine::Handle<engine::Transform> CameraTransform;
    glm::vec3 CameraForward{0.0f, 0.0f, 1.0f};

    void RefreshCamera(const glm::vec3& cameraForward) { CameraForward = cameraForward; }
    void SetCameraTransform(engine::Transform* transform) { CameraTransform = transform; }
};

}  // namespace game
