/*
 * Stores capsule sizes as absolute values and derives the scaled radius and the half segment, from
 * the centre to each cap's centre.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>

namespace engine {

void CapsuleCollider::SetRadius(float value) {
    const float r = std::abs(value);
    if (r == radius_) return;
    radius_ = r;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float value) {
    const float h = std::abs(value);
    if (h == height_) return;
    height_ = h;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(CapsuleDirection value) {
    if (value == direction_) return;
    direction_ = value;
    ShapeChanged();
}

ColliderGeometry CapsuleCollider::ScaledGeometry(const glm::vec3& scale) const {
    const int axis = std::clamp(static_cast<int>(direction_), 0, 2);
    const glm::vec3 s = glm::abs(scale);
    ColliderGeometry g;
    g.shape = ColliderShape::Capsule;
    g.axis = axis;
    // The modulo picks the two other axes: for Y (1) they are 2 and 0.
    g.radius = radius_ * std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
    // Never below the radius, so the segment cannot go negative: unscaled, height 2 and radius 0.5
    // leave 0.5.
    const float halfLength = std::max(height_ * s[axis] * 0.5f, g.radius);
    g.halfSegment = halfLength - g.radius;
    return g;
}

}  // namespace engine
