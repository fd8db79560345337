/*
 * Compares squared distances from the sphere's centre to the nearest point of a shape, so no
 * square root is needed. Shapes are centred on their own origin, and callers must bring the centre
 * into that frame first.
 */
#include "engine/physics/detail/ShapeOverlap.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

namespace engine::detail {

namespace {

float DistanceSquaredToSegment(const glm::vec3& p, const glm::vec3& a, const glm::vec3& b) {
    const glm::vec3 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    // A capsule with no segment has zero length here; t = 0 avoids the division and leaves a plain
    // sphere test.
    float t = len2 > 0.0f ? glm::dot(p - a, ab) / len2 : 0.0f;
    t = std::clamp(t, 0.0f, 1.0f);
    const glm::vec3 d = p - (a + ab * t);
    return glm::dot(d, d);
}

}  // namespace

bool SphereOverlapsShape(const ColliderGeometry& shape, const glm::vec3& local, float radius) {
    switch (shape.shape) {
        case ColliderShape::Box: {
            // A centre inside the box clamps to itself, giving distance 0 and an overlap at any
            // radius.
            const glm::vec3 nearest = glm::clamp(local, -shape.halfExtents, shape.halfExtents);
            const glm::vec3 d = local - nearest;
            return glm::dot(d, d) <= radius * radius;
        }
        case ColliderShape::Sphere: {
            const float r = shape.radius + radius;
            return glm::dot(local, local) <= r * r;
        }
        case ColliderShape::Capsule: {
            glm::vec3 tip(0.0f);
            tip[shape.axis] = shape.halfSegment;
            const float r = shape.radius + radius;
            return DistanceSquaredToSegment(local, -tip, tip) <= r * r;
        }
    }
    return false;
}

ColliderGeometry ClampGeometry(const ColliderGeometry& g, float minimum) {
    ColliderGeometry out = g;
    out.halfExtents = glm::max(glm::abs(g.halfExtents), glm::vec3(minimum));
    out.radius = std::max(std::abs(g.radius), minimum);
    out.halfSegment = std::max(g.halfSegment, 0.0f);
    // The axis indexes a vec3, so it has to stay within 0 to 2.
    out.axis = std::clamp(g.axis, 0, 2);
    return out;
}

}  // namespace engine::detail
