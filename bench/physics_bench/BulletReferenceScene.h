#pragma once

// A scene of boxes in Bullet alone, set up the way Bullet is meant to be used (one shape per box
// size, every body in one block, no motion states), with PhysicsWorld's broadphase, solver, step
// and drag rule. Benchmarks and tests hold PhysicsWorld's cost and behaviour against it.
// Bullet stays behind the pointer: this header is safe to include anywhere.

#include <cstddef>
#include <memory>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace bench {

struct ReferenceBox {
    glm::vec3 size{1.0f};
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

class BulletReferenceScene {
public:
    // `maxBodies`: kinematic and dynamic bodies together; they are allocated at once.
    BulletReferenceScene(size_t maxBodies, float fixedStep);
    ~BulletReferenceScene();
    BulletReferenceScene(const BulletReferenceScene&) = delete;
    BulletReferenceScene& operator=(const BulletReferenceScene&) = delete;

    // A collider with no body (never moves).
    void AddStatic(const ReferenceBox& box);
    // A kinematic body at rest. Returns its index.
    size_t AddKinematic(const ReferenceBox& box);
    // A dynamic body with PhysicsWorld's defaults for drag; returns its index.
    size_t AddDynamic(const ReferenceBox& box, float mass = 1.0f, float drag = 0.0f, float angularDrag = 0.05f);
    // Like ForceMode::VelocityChange for force and torque.
    void AddVelocity(size_t body, const glm::vec3& linear, const glm::vec3& angular);

    void Step();
    size_t bodyCount() const;
    size_t awakeBodyCount() const;
    glm::vec3 position(size_t body) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace bench
