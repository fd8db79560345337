/*
 * Holds a box's edge lengths and turns them into scaled half extents, reporting a shape change
 * only when the size differs.
 */
#include "engine/physics/BoxCollider.h"

#include <glm/common.hpp>

namespace engine {

void BoxCollider::SetSize(const glm::vec3& value) {
    const glm::vec3 size = glm::abs(value);
    if (size == size_) return;
    size_ = size;
    ShapeChanged();
}

ColliderGeometry BoxCollider::ScaledGeometry(const glm::vec3& scale) const {
    ColliderGeometry g;
    g.shape = ColliderShape::Box;
    // Size 2 at scale -3 gives 3.
    g.halfExtents = glm::abs(size_ * scale) * 0.5f;
    return g;
}

}  // namespace engine
