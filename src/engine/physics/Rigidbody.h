#pragma once

#include <cstdint>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace engine {

namespace detail {
struct BodyProxy;
class PhysicsWorldImpl;
}  // namespace detail

// How AddForce / AddTorque change the velocity (m = mass, dt = the fixed step):
//   Force           over the next fixed step: dv = f / m * dt   (torque: dw = I^-1 t dt)
//   Acceleration    over the next fixed step: dv = f * dt       (dw = t dt)
//   Impulse         at once:                  dv = f / m        (dw = I^-1 t)
//   VelocityChange  at once:                  dv = f            (dw = t)
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

// Axes a body may not move along or turn about (world axes).
enum class RigidbodyConstraints : uint32_t {
    None = 0,
    FreezePositionX = 1u << 1,
    FreezePositionY = 1u << 2,
    FreezePositionZ = 1u << 3,
    FreezeRotationX = 1u << 4,
    FreezeRotationY = 1u << 5,
    FreezeRotationZ = 1u << 6,
    FreezePosition = (1u << 1) | (1u << 2) | (1u << 3),
    FreezeRotation = (1u << 4) | (1u << 5) | (1u << 6),
    FreezeAll = FreezePosition | FreezeRotation,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<uint32_t>(a) & static_cast<uint32_t>(b));
}
constexpr bool HasFlag(RigidbodyConstraints set, RigidbodyConstraints flag) {
    return (static_cast<uint32_t>(set) & static_cast<uint32_t>(flag)) != 0;
}

// A rigid body. It moves the colliders on its object and on descendants that have no body of
// their own. It takes part in physics while enabled and active in the hierarchy.
//
// Dynamic bodies are moved by the simulation, which writes their world pose to the Transform after
// every fixed step; setting the Transform teleports them (velocity kept). Kinematic bodies follow
// their Transform: a change is applied at the next fixed step as a move at the matching velocity,
// so they push dynamic bodies. Switching kinematic -> dynamic (at any time, also on a resting
// body) makes it fall from the next step on, starting at rest; dynamic -> kinematic stops it.
// Velocities and forces on a kinematic or inactive body are ignored (velocity setters are kept
// and used when the body becomes dynamic or active).
class Rigidbody final : public Component {
public:
    bool UsesFrameUpdates() const override { return false; }
    ~Rigidbody() override;

    // Kilograms; values not above 0 are refused with a warning.
    float mass() const { return mass_; }
    void SetMass(float value);
    bool isKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool value);
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool value);
    // Each step scales the velocity by 1 / (1 + drag * dt). Negative values count as 0.
    float drag() const { return drag_; }
    void SetDrag(float value);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float value);
    RigidbodyConstraints constraints() const { return constraints_; }
    void SetConstraints(RigidbodyConstraints value);

    // Metres per second, world space.
    glm::vec3 velocity() const;
    void SetVelocity(const glm::vec3& value);
    // Radians per second, world space.
    glm::vec3 angularVelocity() const;
    void SetAngularVelocity(const glm::vec3& value);

    // The body's pose as the simulation holds it (the Transform's until the first step).
    glm::vec3 position() const;
    glm::quat rotation() const;
    glm::vec3 worldCenterOfMass() const;

    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);
    // A force at a world point, which also turns the body.
    void AddForceAtPosition(const glm::vec3& force, const glm::vec3& position, ForceMode mode = ForceMode::Force);
    // A push away from `position`, along the line from (position - up * upwardsModifier) to the
    // centre of mass, so a positive modifier lifts. Its size falls off linearly from `force` at the
    // centre to 0 at `radius`; nothing beyond it. A radius of 0 gives the full force at any distance.
    void AddExplosionForce(float force, const glm::vec3& position, float radius, float upwardsModifier = 0.0f,
                           ForceMode mode = ForceMode::Force);

    // Resting bodies fall asleep (no cost, no motion) and wake when touched, pushed or moved.
    void WakeUp();
    void Sleep();
    // True while asleep; also true while not in the world.
    bool IsSleeping() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class detail::PhysicsWorldImpl;
    void PropertiesChanged();

    detail::BodyProxy* proxy_ = nullptr;
    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool isKinematic_ = false;
    bool useGravity_ = true;
    RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
    glm::vec3 velocity_{0.0f};
    glm::vec3 angularVelocity_{0.0f};
};

}  // namespace engine
