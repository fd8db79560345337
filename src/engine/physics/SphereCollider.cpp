/*
 * Keeps a sphere's radius and derives its world-space size from a given scale.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

namespace engine {

void SphereCollider::SetRadius(float value) {
    const float r = std::abs(value);
    // Setting -0.5 over 0.5 stops here, with no ShapeChanged call.
    if (r == radius_) return;
    radius_ = r;
    ShapeChanged();
}

ColliderGeometry SphereCollider::ScaledGeometry(const glm::vec3& scale) const {
    ColliderGeometry g;
    g.shape = ColliderShape::Sphere;
    g.radius = radius_ * std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
    return g;
}

}  // namespace engine
