/*
 * Keeps a rigid body's settings and passes reads, velocities and forces to the Bullet body behind
 * proxy_. Property setters store the value, then have the world apply it if proxy_ is set. Calls
 * that need the Bullet body flush the world first and only then look at proxy_->body, which may
 * still be null. Reads then fall back to the stored velocity or the Transform, while forces are
 * dropped. Forces and direct velocity writes reach dynamic bodies only, and wake them.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/detail/PhysicsWorldImpl.h"

namespace engine {

using detail::ToBt;
using detail::ToGlm;

namespace {

bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Rejects the whole vector if one component is NaN or infinite, since a single such value would
// spread from the velocity into the simulated pose.
bool CheckFinite(const glm::vec3& v, const char* what, const Rigidbody& rb) {
    if (Finite(v)) return true;
    Log::Error(std::string("Rigidbody.") + what + " on '" + rb.name() + "' needs finite values; ignored");
    return false;
}

// World inertia tensor, for turning an angular acceleration into a torque.
btMatrix3x3 WorldInertia(const btRigidBody& body) {
    // Bullet keeps the inverse inertia along the body's local axes. Each entry is inverted back
    // (0.5 becomes 2) and turned into world space as R * D * R^T, where scaled() multiplies the
    // columns and so forms R * D. An entry of 0 stands for an axis the body cannot turn about; it
    // stays 0 to avoid a division by zero.
    const btVector3 inv = body.getInvInertiaDiagLocal();
    auto invert = [](btScalar v) { return v != 0.0f ? 1.0f / v : 0.0f; };
    const btMatrix3x3& r = body.getWorldTransform().getBasis();
    return r.scaled(btVector3(invert(inv.x()), invert(inv.y()), invert(inv.z()))) * r.transpose();
}

}  // namespace

Rigidbody::~Rigidbody() {
    if (proxy_) proxy_->world->Unregister(*this);
}

void Rigidbody::OnEnable() { Engine::Current().system<PhysicsWorld>().impl().Register(*this); }

void Rigidbody::OnDisable() {
    if (proxy_) proxy_->world->Unregister(*this);
}

void Rigidbody::OnDestroy() {
    if (proxy_) proxy_->world->Unregister(*this);
}

void Rigidbody::PropertiesChanged() {
    if (proxy_) proxy_->world->ApplyBodyProperties(*this);
}

void Rigidbody::SetMass(float value) {
    if (!(value > 0.0f) || !std::isfinite(value)) {
        Log::Warning("Rigidbody.SetMass on '" + name() + "' needs a finite mass above 0; kept " + std::to_string(mass_));
        return;
    }
    mass_ = value;
    PropertiesChanged();
}

void Rigidbody::SetIsKinematic(bool value) {
    if (isKinematic_ == value) return;
    isKinematic_ = value;
    PropertiesChanged();
}

void Rigidbody::SetUseGravity(bool value) {
    if (useGravity_ == value) return;
    useGravity_ = value;
    PropertiesChanged();
}

void Rigidbody::SetDrag(float value) {
    // NaN and infinity both become 0, so an infinite drag means no drag, not a full stop.
    drag_ = std::isfinite(value) ? std::max(value, 0.0f) : 0.0f;
    PropertiesChanged();
}

void Rigidbody::SetAngularDrag(float value) {
    angularDrag_ = std::isfinite(value) ? std::max(value, 0.0f) : 0.0f;
    PropertiesChanged();
}

void Rigidbody::SetConstraints(RigidbodyConstraints value) {
    constraints_ = value;
    PropertiesChanged();
}

glm::vec3 Rigidbody::velocity() const {
    if (!proxy_) return velocity_;
    proxy_->world->Flush();
    // A kinematic body reports the velocity of its last move.
    return proxy_->body ? ToGlm(proxy_->body->getLinearVelocity()) : velocity_;
}

void Rigidbody::SetVelocity(const glm::vec3& value) {
    if (!CheckFinite(value, "SetVelocity", *this)) return;
    if (proxy_) proxy_->world->Flush();
    // Tested after the flush, which may have changed the proxy or its body. A dynamic body takes
    // the value directly and velocity_ keeps its old content.
    if (proxy_ && proxy_->body && proxy_->dynamic) {
        proxy_->body->setLinearVelocity(ToBt(value));
        // Bullet does not move a sleeping body, so without this the new velocity would have no
        // effect until something else woke it.
        proxy_->body->activate(true);
        return;
    }
    // While a kinematic body exists, velocity() reads the Bullet body and does not return this
    // stored value.
    velocity_ = value;
}

glm::vec3 Rigidbody::angularVelocity() const {
    if (!proxy_) return angularVelocity_;
    proxy_->world->Flush();
    return proxy_->body ? ToGlm(proxy_->body->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(const glm::vec3& value) {
    if (!CheckFinite(value, "SetAngularVelocity", *this)) return;
    if (proxy_) proxy_->world->Flush();
    if (proxy_ && proxy_->body && proxy_->dynamic) {
        proxy_->body->setAngularVelocity(ToBt(value));
        proxy_->body->activate(true);
        return;
    }
    angularVelocity_ = value;
}

glm::vec3 Rigidbody::position() const {
    if (proxy_) proxy_->world->Flush();
    if (!proxy_ || !proxy_->body) return transform().position();
    // Bullet's transform sits at the centre of mass. Multiplying by inverseOffset on the right
    // steps back to the object's origin along the body's own axes, so the result also holds when
    // the body is turned.
    return ToGlm((proxy_->body->getWorldTransform() * proxy_->inverseOffset).getOrigin());
}

glm::quat Rigidbody::rotation() const {
    if (proxy_) proxy_->world->Flush();
    if (!proxy_ || !proxy_->body) return transform().rotation();
    return ToGlm((proxy_->body->getWorldTransform() * proxy_->inverseOffset).getRotation());
}

glm::vec3 Rigidbody::worldCenterOfMass() const {
    if (proxy_) proxy_->world->Flush();
    if (!proxy_ || !proxy_->body) return transform().position();
    return ToGlm(proxy_->body->getCenterOfMassPosition());
}

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
    if (!CheckFinite(force, "AddForce", *this) || !proxy_) return;
    proxy_->world->Flush();
    btRigidBody* body = proxy_->body.get();
    if (!body || !proxy_->dynamic) return;
    const btVector3 f = ToBt(force);
    switch (mode) {
        case ForceMode::Force:
            body->applyCentralForce(f);
            break;
        case ForceMode::Acceleration:
            // Bullet divides the force by the mass, so scaling by mass_ cancels it: an
            // acceleration of 3 on a mass of 4 is applied as a force of 12.
            body->applyCentralForce(f * mass_);
            break;
        case ForceMode::Impulse:
            body->applyCentralImpulse(f);
            break;
        case ForceMode::VelocityChange:
            // setLinearVelocity does not apply the linear factor as the force calls do, so it is
            // applied here; an axis with factor 0 keeps its velocity.
            body->setLinearVelocity(body->getLinearVelocity() + f * body->getLinearFactor());
            break;
    }
    body->activate(true);
}

void Rigidbody::AddTorque(const glm::vec3& torque, ForceMode mode) {
    if (!CheckFinite(torque, "AddTorque", *this) || !proxy_) return;
    proxy_->world->Flush();
    btRigidBody* body = proxy_->body.get();
    if (!body || !proxy_->dynamic) return;
    const btVector3 t = ToBt(torque);
    switch (mode) {
        case ForceMode::Force:
            body->applyTorque(t);
            break;
        case ForceMode::Acceleration:
            // The step multiplies torque by the inverse world inertia, so multiplying by the
            // inertia first leaves the requested angular acceleration.
            body->applyTorque(WorldInertia(*body) * t);
            break;
        case ForceMode::Impulse:
            body->applyTorqueImpulse(t);
            break;
        case ForceMode::VelocityChange:
            body->setAngularVelocity(body->getAngularVelocity() + t * body->getAngularFactor());
            break;
    }
    body->activate(true);
}

void Rigidbody::AddForceAtPosition(const glm::vec3& force, const glm::vec3& position, ForceMode mode) {
    if (!CheckFinite(force, "AddForceAtPosition", *this) || !CheckFinite(position, "AddForceAtPosition", *this) ||
        !proxy_) {
        return;
    }
    proxy_->world->Flush();
    btRigidBody* body = proxy_->body.get();
    if (!body || !proxy_->dynamic) return;
    const btVector3 f = ToBt(force);
    // Bullet expects the point relative to the centre of mass, in world axes. With the centre at
    // (0.5, 0, 0), a point at (2, 0, 0) gives an arm of (1.5, 0, 0), and a force of (0, 10, 0)
    // there yields a torque of (0, 0, 15).
    const btVector3 arm = ToBt(position) - body->getCenterOfMassPosition();
    switch (mode) {
        case ForceMode::Force:
            body->applyForce(f, arm);
            break;
        case ForceMode::Acceleration:
            body->applyForce(f * mass_, arm);
            break;
        case ForceMode::Impulse:
            body->applyImpulse(f, arm);
            break;
        case ForceMode::VelocityChange:
            // Goes through an impulse so that the arm also adds spin; setting the linear velocity
            // alone would lose it.
            body->applyImpulse(f * mass_, arm);
            break;
    }
    body->activate(true);
}

void Rigidbody::AddExplosionForce(float force, const glm::vec3& position, float radius, float upwardsModifier,
                                  ForceMode mode) {
    if (!std::isfinite(force) || !std::isfinite(radius) || !std::isfinite(upwardsModifier) ||
        !CheckFinite(position, "AddExplosionForce", *this)) {
        Log::Error("Rigidbody.AddExplosionForce on '" + name() + "' needs finite values; ignored");
        return;
    }
    const glm::vec3 com = worldCenterOfMass();
    const float distance = glm::length(com - position);
    if (radius > 0.0f && distance > radius) return;
    // Distance is measured from the real position; upwardsModifier affects only the direction
    // below. A force of 100 with radius 10 at distance 4 gives 60. A negative radius acts like 0
    // and gives the full force.
    const float strength = radius > 0.0f ? force * (1.0f - distance / radius) : force;
    glm::vec3 dir = com - (position - glm::vec3(0.0f, upwardsModifier, 0.0f));
    const float len = glm::length(dir);
    // Centre of mass and push origin nearly coincide here, so there is no usable direction to
    // normalise; the push goes straight up.
    dir = len > 1e-5f ? dir / len : glm::vec3(0.0f, 1.0f, 0.0f);
    AddForce(dir * strength, mode);
}

void Rigidbody::WakeUp() {
    if (!proxy_) return;
    proxy_->world->Flush();
    if (proxy_->body && proxy_->dynamic) proxy_->body->activate(true);
}

void Rigidbody::Sleep() {
    if (!proxy_) return;
    proxy_->world->Flush();
    btRigidBody* body = proxy_->body.get();
    if (!body || !proxy_->dynamic) return;
    // Cleared first so the body does not resume its old motion when it is woken.
    body->setLinearVelocity(btVector3(0.0f, 0.0f, 0.0f));
    body->setAngularVelocity(btVector3(0.0f, 0.0f, 0.0f));
    // The forced call is needed because setActivationState leaves a body alone when its
    // deactivation or simulation is disabled.
    body->forceActivationState(ISLAND_SLEEPING);
}

bool Rigidbody::IsSleeping() const {
    if (!proxy_) return true;
    proxy_->world->Flush();
    return !proxy_->body || proxy_->body->getActivationState() == ISLAND_SLEEPING;
}

}  // namespace engine
