/*
 * Points an object at the main camera on one Update in OptimizationFrameCountDelay, then tilts it
 * by the roll that OnEnable drew.
 */
#include "game/Views/World/LookAtCameraComponent.h"

#include <glm/vec3.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/Views/World/CameraView.h"

namespace game {

void LookAtCameraComponent::OnEnable() {
    choosedAngleDeviation = engine::Random::Range(-maxAngleDeviation, maxAngleDeviation);
}

void LookAtCameraComponent::Start() {
    currentFrameNum = 0;
}

void LookAtCameraComponent::Update() {
    if (currentFrameNum % OptimizationFrameCountDelay == 0) {
        // No camera (none yet, or switched off): keep the last orientation.
        if (engine::Camera* cam = CameraView::MainCamera()) {
            const engine::Transform& camTransform = cam->transform();
            transform().LookAt(camTransform, camTransform.up());
            // LookAt has just set the whole orientation anew, so the roll does not add up from one
            // turn to the next.
            if (maxAngleDeviation > 0.0f) transform().Rotate(glm::vec3(0.0f, 0.0f, choosedAngleDeviation));
        }
        currentFrameNum = 0;
    }
    ++currentFrameNum;
}

}  // namespace game
