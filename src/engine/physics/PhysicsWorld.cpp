/*
 * A thin shell around the PhysicsWorldImpl it owns: methods pass their arguments on unchanged, and
 * no other state is held here. The engine advances the simulation through OnFixedStep, while
 * queries, settings and counts go straight to the implementation. Components register through
 * impl() instead of these methods.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/physics/detail/PhysicsWorldImpl.h"

namespace engine {

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<detail::PhysicsWorldImpl>()) {}
// Defaulted here, where PhysicsWorldImpl is a complete type; the header only declares it, and
// unique_ptr cannot delete an incomplete type.
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::OnFixedStep(float dt) { impl_->Step(dt); }

glm::vec3 PhysicsWorld::gravity() const { return impl_->gravity(); }
void PhysicsWorld::SetGravity(const glm::vec3& value) { impl_->SetGravity(value); }

void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    impl_->IgnoreLayerCollision(layerA, layerB, ignore);
}
bool PhysicsWorld::GetIgnoreLayerCollision(int layerA, int layerB) const {
    return impl_->GetIgnoreLayerCollision(layerA, layerB);
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const glm::vec3& center, float radius, uint32_t layerMask,
                                                   QueryTriggerInteraction triggers) {
    std::vector<Collider*> out;
    impl_->OverlapSphere(center, radius, layerMask, triggers, out);
    return out;
}

// Shares its implementation call with the overload above, so both follow the same matching rules.
void PhysicsWorld::OverlapSphere(const glm::vec3& center, float radius, uint32_t layerMask,
                                 QueryTriggerInteraction triggers, std::vector<Collider*>& out) {
    impl_->OverlapSphere(center, radius, layerMask, triggers, out);
}

// Takes triggers before hit, the reverse of Physics::Raycast.
bool PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, uint32_t layerMask,
                           QueryTriggerInteraction triggers, RaycastHit& hit) {
    return impl_->Raycast(origin, direction, maxDistance, layerMask, triggers, hit);
}

void PhysicsWorld::SyncTransforms() { impl_->SyncTransforms(); }

size_t PhysicsWorld::colliderCount() const { return impl_->colliderCount(); }
size_t PhysicsWorld::bodyCount() const { return impl_->bodyCount(); }
size_t PhysicsWorld::awakeBodyCount() const { return impl_->awakeBodyCount(); }
size_t PhysicsWorld::shapeCount() const { return impl_->shapeCount(); }

}  // namespace engine
