#pragma once

// Internal to engine/physics: the Bullet side of PhysicsWorld, shared by the physics .cpp files.
// Never include it from a public header.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/CollisionDispatch/btDefaultCollisionConfiguration.h>
#include <BulletCollision/CollisionShapes/btCollisionShape.h>
#include <BulletDynamics/ConstraintSolver/btSequentialImpulseConstraintSolver.h>
#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/detail/QueryIndex.h"

namespace engine {
class GameObject;
class Rigidbody;
class Transform;
}  // namespace engine

namespace engine::detail {

class PhysicsWorldImpl;

inline btVector3 ToBt(const glm::vec3& v) { return btVector3(v.x, v.y, v.z); }
inline glm::vec3 ToGlm(const btVector3& v) { return glm::vec3(v.x(), v.y(), v.z()); }
inline btQuaternion ToBt(const glm::quat& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline glm::quat ToGlm(const btQuaternion& q) { return glm::quat(q.w(), q.x(), q.y(), q.z()); }

// A Transform's world pose (no scale).
btTransform PoseOf(const Transform& t);
// The collider's shape frame: its object's world pose moved by the scaled centre.
btTransform ShapeFrame(const Collider& c);
bool NearlyEqual(const btTransform& a, const btTransform& b);
bool NearlyEqual(const glm::vec3& a, const glm::vec3& b);

// Collision shapes shared by every collider of the same kind and size (a level's parts are mostly
// one box): fewer shapes to build and a smaller working set in the narrowphase. A shape lives as
// long as its last user; Bullet never changes a shape after it is made, so sharing is safe.
class ShapeCache {
public:
    std::shared_ptr<btCollisionShape> Acquire(const ColliderGeometry& g);
    // Distinct shapes still in use.
    size_t liveCount() const;

private:
    struct Key {
        int shape = 0;
        int axis = 0;
        float a = 0.0f, b = 0.0f, c = 0.0f;
        friend bool operator==(const Key&, const Key&) = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const;
    };
    void Prune();
    std::unordered_map<Key, std::weak_ptr<btCollisionShape>, KeyHash> shapes_;
    size_t pruneAt_ = 64;
};

// What every Bullet object's user pointer points at.
struct ProxyBase {
    PhysicsWorldImpl* world = nullptr;
    bool isBody = false;
};

struct BodyProxy;

enum class ColliderRole {
    Static,           // no body: an object of its own that never moves by itself
    Member,           // a solid shape of its body
    AttachedTrigger,  // a trigger on a body: an object of its own, carried along with the body
};

struct ColliderProxy : ProxyBase {
    Collider* collider = nullptr;
    const GameObject* gameObject = nullptr;
    const Transform* transform = nullptr;
    uint64_t serial = 0;  // unique per registration (and trigger toggle): tells pairs apart
    uint64_t order = 0;   // creation order of the component, for stable query results
    size_t slot = 0;      // index in colliders_
    int dirtySlot = -1;   // index in dirtyColliders_, or -1
    BodyProxy* owner = nullptr;
    ColliderRole role = ColliderRole::Static;
    bool resolved = false;
    bool trigger = false;
    int layer = 0;
    ColliderGeometry geometry;  // world units, clamped to valid extents
    glm::vec3 scale{1.0f};      // absolute world scale the geometry was made for
    std::shared_ptr<btCollisionShape> shape;  // from the world's ShapeCache
    std::unique_ptr<btCollisionObject> object;       // Static and AttachedTrigger only
    btTransform local = btTransform::getIdentity();  // shape frame in the owner's body frame
    uint64_t syncedVersion = 0;
    bool onOwnerObject = false;  // shares its body's object: moves and changes layer with it
    int pollSlot = -1;           // index in polledColliders_, or -1
    uint32_t record = QueryIndex::kNone;
};

struct BodyProxy : ProxyBase {
    BodyProxy() { isBody = true; }
    Rigidbody* rb = nullptr;
    const GameObject* gameObject = nullptr;
    size_t slot = 0;       // index in bodies_ and bodyPoll_
    int dirtySlot = -1;
    int dynamicSlot = -1;  // index in dynamicBodies_, or -1
    int movingSlot = -1;   // index in movingKinematic_, or -1
    bool moveRequested = false;  // moved to its transform since the last step began
    std::vector<ColliderProxy*> members;  // every collider it carries
    std::vector<ColliderProxy*> solids;   // in compound child order; entries may be null until rebuilt
    std::shared_ptr<btCollisionShape> ownShape;  // compound or placeholder; else a member's shape is used
    std::unique_ptr<btRigidBody> body;
    bool inWorld = false;
    bool dynamic = false;
    int layer = 0;
    btTransform offset = btTransform::getIdentity();  // body frame in the object's frame
    btTransform inverseOffset = btTransform::getIdentity();
    bool awakeAtStepStart = false;
    glm::vec3 velocityAtStepStart{0.0f};
    // Ancestors of its object, for WriteBack's order; -1 after any move not made by physics
    // (a new parent shows as one).
    int depth = -1;
};

struct PairKey {
    uint64_t a = 0;  // lower serial
    uint64_t b = 0;
    friend bool operator==(const PairKey&, const PairKey&) = default;
    friend bool operator<(const PairKey& x, const PairKey& y) { return x.a != y.a ? x.a < y.a : x.b < y.b; }
};
struct PairKeyHash {
    size_t operator()(const PairKey& k) const { return std::hash<uint64_t>()(k.a * 0x9E3779B97F4A7C15ull ^ k.b); }
};
struct PairState {
    uint64_t lastStep = 0;
    Handle<Collider> a, b;  // a has serial key.a
    bool trigger = false;
};

enum class ContactKind { TriggerExit, CollisionExit, TriggerEnter, CollisionEnter };

struct ContactEvent {
    ContactKind kind = ContactKind::TriggerEnter;
    PairKey key;
    Handle<Collider> a, b;  // a has serial key.a
    Collision forA, forB;   // collision kinds only
};

// What a body was last synced to.
struct BodyPoll {
    const Transform* transform = nullptr;
    const GameObject* gameObject = nullptr;
    uint64_t syncedVersion = 0;
    int layer = 0;
};

// Bullet's world, told which bodies can be awake so that its per-step passes skip the resting ones.
class DynamicsWorld final : public btDiscreteDynamicsWorld {
public:
    DynamicsWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
                  btCollisionConfiguration* config, const std::vector<BodyProxy*>& dynamicBodies,
                  const std::vector<BodyProxy*>& movingKinematic)
        : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, config),
          dynamicBodies_(dynamicBodies),
          movingKinematic_(movingKinematic) {}
    // Static objects never move and attached triggers are placed when their body moves: only the
    // awake bodies need fresh bounds.
    void updateAabbs() override;
    // Moves a body in the world between Bullet's static-or-kinematic and dynamic lists without
    // taking it out (which would walk every pair twice).
    void SetSimulated(btRigidBody& body, bool dynamic);

protected:
    // Only kinematic bodies moved since the last step can have a velocity to derive.
    void saveKinematicState(btScalar timeStep) override;

private:
    const std::vector<BodyProxy*>& dynamicBodies_;
    const std::vector<BodyProxy*>& movingKinematic_;
};

// Broadphase pair filter: the layer matrix and which kinds of collider meet.
class PairFilter final : public btOverlapFilterCallback {
public:
    explicit PairFilter(const PhysicsWorldImpl& world) : world_(world) {}
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;

private:
    const PhysicsWorldImpl& world_;
};

class PhysicsWorldImpl {
public:
    PhysicsWorldImpl();
    ~PhysicsWorldImpl();
    PhysicsWorldImpl(const PhysicsWorldImpl&) = delete;
    PhysicsWorldImpl& operator=(const PhysicsWorldImpl&) = delete;

    // From the components' hooks.
    void Register(Collider& c);
    void Unregister(Collider& c);
    // Shape, trigger flag or place in the hierarchy changed.
    void MarkDirty(Collider& c);
    void Register(Rigidbody& rb);
    void Unregister(Rigidbody& rb);
    // Mass, kinematic flag, gravity, drag or constraints changed.
    void ApplyBodyProperties(Rigidbody& rb);

    // Builds what registrations and reshapes left pending. Cheap when nothing is pending.
    void Flush();
    void SyncTransforms();
    void Step(float dt);

    glm::vec3 gravity() const { return gravity_; }
    void SetGravity(const glm::vec3& g);
    void IgnoreLayerCollision(int a, int b, bool ignore);
    bool GetIgnoreLayerCollision(int a, int b) const;

    void OverlapSphere(const glm::vec3& center, float radius, uint32_t layerMask, QueryTriggerInteraction triggers,
                       std::vector<Collider*>& out);
    bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, uint32_t layerMask,
                 QueryTriggerInteraction triggers, RaycastHit& hit);

    size_t colliderCount() const { return colliders_.size(); }
    size_t bodyCount() const { return bodies_.size(); }
    size_t awakeBodyCount() const;
    size_t shapeCount() const { return shapes_.liveCount(); }

    bool ShouldPair(const btCollisionObject& a, const btCollisionObject& b) const;
    // The collider behind one side of a contact or ray hit (`child`: compound child index or -1).
    static ColliderProxy* ColliderOf(const btCollisionObject* object, int child);

private:
    void MarkDirty(ColliderProxy& p);
    void MarkDirty(BodyProxy& b);
    BodyProxy* FindOwner(GameObject& go) const;
    void Resolve(ColliderProxy& p);
    void Rebuild(BodyProxy& b);
    void ApplyProperties(BodyProxy& b);
    void DetachFromOwner(ColliderProxy& p);
    void AddColliderObject(ColliderProxy& p, const btTransform& frame);
    void RemoveColliderObject(ColliderProxy& p, bool wakeNeighbours);
    void AddBodyToWorld(BodyProxy& b);
    void RemoveBodyFromWorld(BodyProxy& b, bool wakeNeighbours);
    // Re-decides the object's pairs with everything its bounds touch (after a change of layer,
    // matrix or body type).
    void RefreshPairs(btCollisionObject& object);
    void MoveBodyToTransform(BodyProxy& b);
    void CarryTriggers(BodyProxy& b);
    void RestKinematic(BodyProxy& b);
    void SetMoving(BodyProxy& b, bool moving);
    void SetBodyLayer(BodyProxy& b, int layer);
    void AddPolled(ColliderProxy& p);
    void RemovePolled(ColliderProxy& p);
    void AddRecord(ColliderProxy& p);
    void RemoveRecord(ColliderProxy& p);
    void SyncRecord(ColliderProxy& p);
    void SyncRecords(BodyProxy& b);
    btTransform FrameOf(const ColliderProxy& p) const;
    void PollTransforms(bool forStep);
    void WriteBack();
    void GatherContacts(std::vector<ContactEvent>& events);
    void Deliver(std::vector<ContactEvent>& events);
    static Collision Describe(const ColliderProxy& self, const ColliderProxy& other, const btPersistentManifold& manifold);
    void WakeAround(const btCollisionObject& object);
    void WakeIn(const btVector3& aabbMin, const btVector3& aabbMax);
    void RefreshAabbs();
    float Damping(float drag) const;

    // Bullet objects; the world is declared last so that it goes first.
    btDefaultCollisionConfiguration config_;
    btCollisionDispatcher dispatcher_{&config_};
    PairFilter filter_{*this};
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    std::vector<BodyProxy*> dynamicBodies_;
    std::vector<BodyProxy*> movingKinematic_;
    DynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &config_, dynamicBodies_, movingKinematic_};

    std::vector<std::unique_ptr<ColliderProxy>> colliders_;
    std::vector<std::unique_ptr<BodyProxy>> bodies_;
    std::vector<BodyPoll> bodyPoll_;               // parallel to bodies_
    std::vector<ColliderProxy*> polledColliders_;  // static ones and those on other objects than their body
    // The transforms of bodies and polled colliders that changed: all a step looks at.
    TransformChangeList changes_;
    QueryIndex index_;
    std::unordered_map<const GameObject*, BodyProxy*> bodiesByObject_;
    std::vector<ColliderProxy*> dirtyColliders_;
    std::vector<BodyProxy*> dirtyBodies_;
    // Shapes replaced while a body may still point at them; freed at the end of Flush.
    std::vector<std::shared_ptr<btCollisionShape>> retiredShapes_;
    ShapeCache shapes_;

    glm::vec3 gravity_{0.0f, -9.81f, 0.0f};
    uint32_t ignoredLayers_[32] = {};  // bit b of row a: layers a and b never touch
    float stepDt_ = 0.02f;
    uint64_t nextSerial_ = 1;
    uint64_t stepCount_ = 0;
    bool aabbsStale_ = false;
    bool flushing_ = false;
    std::unordered_map<PairKey, PairState, PairKeyHash> pairs_;

    // Scratch storage reused by every step and query.
    std::vector<const btCollisionObject*> wakeObjects_;
    std::vector<std::pair<uint64_t, Collider*>> scratchHits_;
    std::vector<ContactEvent> events_;
    std::vector<std::pair<int, BodyProxy*>> writeOrder_;
    std::vector<Transform*> changed_;
    std::vector<BodyProxy*> changedBodies_;
    std::vector<ColliderProxy*> changedColliders_;
};

}  // namespace engine::detail
