#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace engine {

class Rigidbody;
namespace detail {
struct ColliderProxy;
class PhysicsWorldImpl;
}  // namespace detail

enum class ColliderShape { Box, Sphere, Capsule };

// A collider's volume in world units, centred on the collider's own frame (its object's world
// position and rotation moved by the scaled `center`).
struct ColliderGeometry {
    ColliderShape shape = ColliderShape::Box;
    glm::vec3 halfExtents{0.5f};  // box
    float radius = 0.5f;          // sphere and capsule
    float halfSegment = 0.0f;     // capsule: half the distance between the centres of its caps
    int axis = 1;                 // capsule: 0 = X, 1 = Y, 2 = Z of the collider's frame
};

// Base of the box, sphere and capsule colliders.
//
// A collider takes part in physics while it is enabled and its object is active in the
// hierarchy; otherwise no query finds it and it touches nothing. It belongs to the nearest
// Rigidbody on its own object or an ancestor (several colliders under one body form a compound);
// without one it is static: moving its Transform moves it (picked up at the next fixed step or
// Physics::SyncTransforms). The world scale of its Transform scales the shape.
// Layer: the object's layer, read at every fixed step.
class Collider : public Component {
public:
    bool UsesFrameUpdates() const override { return false; }
    ~Collider() override;

    // Triggers report OnTriggerEnter/Exit and push nothing.
    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool value);

    // Offset of the shape in the object's local space (scaled with the object).
    glm::vec3 center() const { return center_; }
    void SetCenter(const glm::vec3& value);

    // The body this collider moves with; null when static or not in the world.
    Rigidbody* attachedRigidbody() const;

    // The shape for a given world scale (absolute values are used).
    virtual ColliderGeometry ScaledGeometry(const glm::vec3& scale) const = 0;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnTransformParentChanged() override;

protected:
    // Subclasses call this whenever a value that shapes the volume changes.
    void ShapeChanged();

private:
    friend class detail::PhysicsWorldImpl;
    detail::ColliderProxy* proxy_ = nullptr;
    glm::vec3 center_{0.0f};
    bool isTrigger_ = false;
};

}  // namespace engine
