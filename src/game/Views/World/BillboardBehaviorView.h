#pragma once

#include <functional>

#include <glm/vec3.hpp>

#include "ioc/View.h"

namespace game {

// Faces the screen plane: looks along the camera's forward direction, not at the camera.
class BillboardBehaviorView final : public ioc::View {
public:
    void Refresh(const glm::vec3& cameraForward);
    void Update() override;

private:
    friend class BillboardBehaviorMediator;
    // Set by the mediator while it is registered.
    std::function<void()> onFrame;
};

}  // namespace game
