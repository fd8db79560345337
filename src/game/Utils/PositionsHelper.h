#pragma once

#include <functional>
#include <utility>
#include <vector>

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
    void SetCameraTransform(engine::Transform* transform) {
        CameraTransform = transform;
        if (!transform) return;
        for (auto& listener : cameraSetListeners) listener(*transform);
    }
    // Told every time the camera view hands over its transform: what was made under no camera
    // before the camera view started (the music, chosen at start-up) moves under it then.
    void OnCameraSet(std::function<void(engine::Transform&)> listener) {
        cameraSetListeners.push_back(std::move(listener));
    }

private:
    std::vector<std::function<void(engine::Transform&)>> cameraSetListeners;
};

}  // namespace game
