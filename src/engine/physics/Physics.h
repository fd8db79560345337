#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Layers.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

// Whether a query reports trigger colliders. Queries include them unless told otherwise.
enum class QueryTriggerInteraction { Collide, Ignore };

struct RaycastHit {
    Collider* collider = nullptr;    // valid until the collider leaves the world
    Rigidbody* rigidbody = nullptr;  // the collider's body, or null when static
    Transform* transform = nullptr;  // the collider's transform
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;
};

// Static facade over the current engine's PhysicsWorld (see PhysicsWorld.h for the rules).
// Queries see colliders as of the last fixed step, plus every collider added, removed, enabled
// or reshaped since; Transform moves and layer changes made since the last step count once
// SyncTransforms is called (or at the next step). Objects marked for destruction are not found.
class Physics {
public:
    // Metres per second squared; (0, -9.81, 0) by default.
    static glm::vec3 gravity();
    static void SetGravity(const glm::vec3& value);

    // Colliders on layers in `layerMask` whose volume overlaps (or touches) the sphere, exactly
    // for each shape. Ordered by creation of the collider components (oldest first).
    static std::vector<Collider*> OverlapSphere(const glm::vec3& center, float radius,
                                                uint32_t layerMask = LayerMask::Everything,
                                                QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);

    // The nearest collider on `layerMask` hit by the ray within maxDistance; `hit` is filled
    // when it returns true. The direction need not be unit length (but not zero).
    static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, uint32_t layerMask,
                        RaycastHit& hit, QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
    static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit,
                        float maxDistance = std::numeric_limits<float>::infinity(),
                        uint32_t layerMask = LayerMask::Everything);

    // The layer collision matrix: pairs of ignored layers never touch (queries are not affected).
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);

    // Applies Transform changes to bodies and colliders now instead of at the next fixed step.
    static void SyncTransforms();
};

}  // namespace engine
