#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// An oriented box; `size` is the full edge length along each local axis before scaling.
class BoxCollider final : public Collider {
public:
    glm::vec3 size() const { return size_; }
    // Negative components are taken as their absolute value.
    void SetSize(const glm::vec3& value);

    ColliderGeometry ScaledGeometry(const glm::vec3& scale) const override;

private:
    glm::vec3 size_{1.0f};
};

}  // namespace engine
