/*
 * Runs the installed callback each frame and turns the object along the direction handed back
 * through Refresh.
 */
#include "game/Views/World/BillboardBehaviorView.h"

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace game {

void BillboardBehaviorView::Refresh(const glm::vec3& cameraForward) {
    // A zero vector has no direction, so the last rotation stays.
    if (glm::dot(cameraForward, cameraForward) > 0.0f) transform().SetForward(cameraForward);
}

void BillboardBehaviorView::Update() {
    if (onFrame) onFrame();
}

}  // namespace game
