#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Engine.h"
#include "engine/physics/Physics.h"

namespace engine {

namespace detail {
class PhysicsWorldImpl;
}

// The rigid-body world of one engine (Bullet behind a pimpl). Created on first use through
// Engine::Current().system<PhysicsWorld>(); colliders and bodies register themselves with it.
//
// Each fixed step (OnFixedStep, after the components' FixedUpdate):
//   1. Transform changes are applied: kinematic bodies move with the matching velocity, dynamic
//      ones are teleported, static colliders move; layer changes take effect.
//   2. The simulation advances by dt.
//   3. Dynamic bodies that moved write their world pose to their Transform.
//   4. Contact events are delivered on this thread, from a list collected after the step, in a
//      stable order (exits, then enters, each by collider registration order):
//      OnTriggerEnter/Exit(other collider) and OnCollisionEnter/Exit(collision) go to every
//      component of each collider's object, and of its body's object when that is another one.
//      An enter is reported once per collider pair until the pair separates (then one exit).
//      Collision events need a dynamic body on one side; trigger events need a body (kinematic or
//      dynamic) on one side. A callback may destroy or deactivate anything: events of a collider
//      that has left the world (or is marked for destruction) are dropped, and before each call
//      the receiving component and the other collider are checked again. A collider leaving the
//      world reports no exit. An object marked for destruction keeps its place in the simulation
//      until the frame's destroy phase frees it.
// The same sequence of steps and calls gives the same results.
class PhysicsWorld final : public EngineSystem {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;

    void OnFixedStep(float dt) override;

    glm::vec3 gravity() const;
    void SetGravity(const glm::vec3& value);

    void IgnoreLayerCollision(int layerA, int layerB, bool ignore);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;

    std::vector<Collider*> OverlapSphere(const glm::vec3& center, float radius, uint32_t layerMask,
                                         QueryTriggerInteraction triggers);
    // Same, into `out` (cleared first), to reuse its storage.
    void OverlapSphere(const glm::vec3& center, float radius, uint32_t layerMask, QueryTriggerInteraction triggers,
                       std::vector<Collider*>& out);
    bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, uint32_t layerMask,
                 QueryTriggerInteraction triggers, RaycastHit& hit);

    void SyncTransforms();

    // Counts for tests and profiling.
    size_t colliderCount() const;
    size_t bodyCount() const;
    // Bodies the simulation is currently moving (dynamic and kinematic, awake).
    size_t awakeBodyCount() const;
    // Distinct collision shapes in use: colliders of the same kind and world size share one.
    size_t shapeCount() const;

    // For the physics components' registration; not for game code.
    detail::PhysicsWorldImpl& impl() { return *impl_; }

private:
    std::unique_ptr<detail::PhysicsWorldImpl> impl_;
};

}  // namespace engine
