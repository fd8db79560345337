/*
 * Ties a collider's settings and lifecycle to the physics world through proxy_. Enabling registers
 * it with the current engine's world, while disabling, destroying or deleting it unregisters it if
 * proxy_ is set. Setters store the new value before marking the collider dirty, so without a proxy
 * the change is simply stored.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/detail/PhysicsWorldImpl.h"

namespace engine {

Collider::~Collider() {
    if (proxy_) proxy_->world->Unregister(*this);
}

void Collider::SetIsTrigger(bool value) {
    if (isTrigger_ == value) return;
    isTrigger_ = value;
    ShapeChanged();
}

void Collider::SetCenter(const glm::vec3& value) {
    if (center_ == value) return;
    center_ = value;
    ShapeChanged();
}

Rigidbody* Collider::attachedRigidbody() const {
    if (!proxy_) return nullptr;
    proxy_->world->Flush();
    // Pending registrations decide which body this collider belongs to.
    return proxy_ && proxy_->owner ? proxy_->owner->rb : nullptr;
}

void Collider::ShapeChanged() {
    if (proxy_) proxy_->world->MarkDirty(*this);
}

void Collider::OnEnable() { Engine::Current().system<PhysicsWorld>().impl().Register(*this); }

void Collider::OnDisable() {
    if (proxy_) proxy_->world->Unregister(*this);
}

void Collider::OnDestroy() {
    if (proxy_) proxy_->world->Unregister(*this);
}

// A new parent can change the world scale as well as the pose.
void Collider::OnTransformParentChanged() { ShapeChanged(); }

}  // namespace engine
