/*
 * Forwards static physics calls to the PhysicsWorld of the current engine, looked up afresh on
 * each call. With no engine running, a call logs an error under its own name and falls back to a
 * neutral result, such as default gravity, an empty list or no hit.
 */
#include "engine/physics/Physics.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {

// Null means there is no current engine. The bare method name is enough for call, since the prefix
// is added here: "Raycast" is logged as "Physics::Raycast called with no engine running".
PhysicsWorld* World(const char* call) {
    Engine* engine = Engine::CurrentOrNull();
    if (!engine) {
        Log::Error(std::string("Physics::") + call + " called with no engine running");
        return nullptr;
    }
    return &engine->system<PhysicsWorld>();
}

}  // namespace

glm::vec3 Physics::gravity() {
    PhysicsWorld* w = World("gravity");
    return w ? w->gravity() : glm::vec3(0.0f, -9.81f, 0.0f);
}

void Physics::SetGravity(const glm::vec3& value) {
    if (PhysicsWorld* w = World("SetGravity")) w->SetGravity(value);
}

std::vector<Collider*> Physics::OverlapSphere(const glm::vec3& center, float radius, uint32_t layerMask,
                                              QueryTriggerInteraction triggers) {
    PhysicsWorld* w = World("OverlapSphere");
    return w ? w->OverlapSphere(center, radius, layerMask, triggers) : std::vector<Collider*>{};
}

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, uint32_t layerMask,
                      RaycastHit& hit, QueryTriggerInteraction triggers) {
    PhysicsWorld* w = World("Raycast");
    if (!w) {
        // Wipes what an earlier query left in hit, so a caller reusing it does not keep an old
        // collider pointer.
        hit = RaycastHit{};
        return false;
    }
    return w->Raycast(origin, direction, maxDistance, layerMask, triggers, hit);
}

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit, float maxDistance,
                      uint32_t layerMask) {
    // Putting maxDistance third picks the overload above instead of recursing into this one.
    return Raycast(origin, direction, maxDistance, layerMask, hit, QueryTriggerInteraction::Collide);
}

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (PhysicsWorld* w = World("IgnoreLayerCollision")) w->IgnoreLayerCollision(layerA, layerB, ignore);
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
    PhysicsWorld* w = World("GetIgnoreLayerCollision");
    return w && w->GetIgnoreLayerCollision(layerA, layerB);
}

void Physics::SyncTransforms() {
    if (PhysicsWorld* w = World("SyncTransforms")) w->SyncTransforms();
}

}  // namespace engine
