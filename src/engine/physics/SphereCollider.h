#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A sphere; a non-uniform world scale uses its largest component.
class SphereCollider final : public Collider {
public:
    float radius() const { return radius_; }
    // Negative values are taken as their absolute value.
    void SetRadius(float value);

    ColliderGeometry ScaledGeometry(const glm::vec3& scale) const override;

private:
    float radius_ = 0.5f;
};

}  // namespace engine
