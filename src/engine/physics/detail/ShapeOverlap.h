#pragma once

#include <glm/vec3.hpp>

#include "engine/physics/Collider.h"

// Exact volume tests for the queries; plain maths, no physics library.
namespace engine::detail {

// True when a sphere overlaps or touches the shape; `center` is in the shape's own frame.
bool SphereOverlapsShape(const ColliderGeometry& shape, const glm::vec3& center, float radius);

// Geometry with every extent at least `minimum`, so degenerate scales still make valid shapes.
ColliderGeometry ClampGeometry(const ColliderGeometry& g, float minimum);

}  // namespace engine::detail
