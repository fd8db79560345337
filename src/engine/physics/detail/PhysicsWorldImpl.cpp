/*
 * Mirrors colliders and rigidbodies into a Bullet world and a query index, with the building
 * deferred. Registration and MarkDirty only queue proxies; Flush then runs Resolve on queued
 * colliders, which pick their body and a shared shape, and Rebuild on queued bodies, which
 * assemble shape, pose, triggers and index records. Proxies store their own position in the
 * vectors that hold them, so a removal that swaps elements must patch the moved one. Replaced
 * shapes wait in retiredShapes_ until the bodies have been rebuilt. ShouldPair decides pairs from
 * state cached in the proxies, so changes to that state must refresh existing pairs.
 */
#include "engine/physics/detail/PhysicsWorldImpl.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <string>

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/ShapeOverlap.h"

namespace engine::detail {

namespace {

// Shapes thinner than this are widened so that Bullet keeps valid margins (a part shrinking to
// scale 0 stays a tiny box until it is removed).
constexpr float kMinExtent = 1e-4f;
// Every object goes in with the same group and mask: PairFilter makes all pairing decisions.
constexpr int kFilterGroup = 1;
constexpr int kFilterMask = -1;

std::shared_ptr<btCollisionShape> MakeShape(const ColliderGeometry& g) {
    switch (g.shape) {
        case ColliderShape::Box:
            return std::make_shared<btBoxShape>(ToBt(g.halfExtents));
        case ColliderShape::Sphere:
            return std::make_shared<btSphereShape>(g.radius);
        case ColliderShape::Capsule:
            switch (g.axis) {
                case 0: return std::make_shared<btCapsuleShapeX>(g.radius, 2.0f * g.halfSegment);
                case 2: return std::make_shared<btCapsuleShapeZ>(g.radius, 2.0f * g.halfSegment);
                default: return std::make_shared<btCapsuleShape>(g.radius, 2.0f * g.halfSegment);
            }
    }
    return std::make_shared<btSphereShape>(g.radius);
}

// Constant-time erase that doesn't keep order: with five elements and slot 1, element 4 moves to
// index 1, gets slot 1, and the tail is popped. The removed object is destroyed here, so callers
// must be finished with it; raw pointers to the others stay valid because only the unique_ptrs
// move.
template <class T>
void SwapRemove(std::vector<std::unique_ptr<T>>& list, size_t slot) {
    if (slot + 1 != list.size()) {
        std::swap(list[slot], list.back());
        list[slot]->slot = slot;
    }
    list.pop_back();
}

}  // namespace

size_t ShapeCache::KeyHash::operator()(const Key& k) const {
    // The axis stays below 4, so shape * 4 + axis gives each combination its own number.
    size_t h = std::hash<int>()(k.shape * 4 + k.axis);
    for (float v : {k.a, k.b, k.c}) h = h * 0x9E3779B97F4A7C15ull ^ std::hash<float>()(v + 0.0f);  // -0 and 0 alike
    return h;
}

// Fields that a shape kind doesn't use keep their zero defaults in the key, so two spheres of
// equal radius compare equal. Sizes must match exactly; there is no tolerance.
std::shared_ptr<btCollisionShape> ShapeCache::Acquire(const ColliderGeometry& g) {
    Key key;
    key.shape = static_cast<int>(g.shape);
    switch (g.shape) {
        case ColliderShape::Box:
            key.a = g.halfExtents.x;
            key.b = g.halfExtents.y;
            key.c = g.halfExtents.z;
            break;
        case ColliderShape::Sphere:
            key.a = g.radius;
            break;
        case ColliderShape::Capsule:
            key.axis = g.axis;
            key.a = g.radius;
            key.b = g.halfSegment;
            break;
    }
    std::weak_ptr<btCollisionShape>& slot = shapes_[key];
    if (std::shared_ptr<btCollisionShape> shape = slot.lock()) return shape;
    std::shared_ptr<btCollisionShape> shape = MakeShape(g);
    // Stored before pruning, while the local shared_ptr holds the shape, so Prune can't drop the
    // new entry as expired. The slot reference must not be used after Prune.
    slot = shape;
    if (shapes_.size() >= pruneAt_) Prune();
    return shape;
}

void ShapeCache::Prune() {
    std::erase_if(shapes_, [](const auto& entry) { return entry.second.expired(); });
    // Sweeps stay rare however many sizes come and go.
    pruneAt_ = std::max<size_t>(64, shapes_.size() * 2);
}

size_t ShapeCache::liveCount() const {
    size_t n = 0;
    // Expired entries stay in the map until a sweep, so shapes_.size() alone would count too many.
    for (const auto& entry : shapes_) n += entry.second.expired() ? 0 : 1;
    return n;
}

btTransform PoseOf(const Transform& t) { return btTransform(ToBt(t.rotation()), ToBt(t.position())); }

btTransform ShapeFrame(const Collider& c) {
    const Transform& t = c.transform();
    // The centre is multiplied by the signed scale, so mirroring moves it to the other side:
    // centre (1, 0, 0) under scale (-2, 1, 1) lands at (-2, 0, 0) before rotation. Resolve uses
    // the absolute scale for the size only.
    return PoseOf(t) * btTransform(btQuaternion::getIdentity(), ToBt(c.center() * t.lossyScale()));
}

bool NearlyEqual(const btTransform& a, const btTransform& b) {
    // The squared limit means 1e-5 units of distance. A quaternion and its negation are the same
    // rotation, hence the absolute value of the dot product.
    return (a.getOrigin() - b.getOrigin()).length2() < 1e-10f &&
           std::abs(a.getRotation().dot(b.getRotation())) > 1.0f - 1e-7f;
}

bool NearlyEqual(const glm::vec3& a, const glm::vec3& b) {
    const glm::vec3 d = a - b;
    // The tolerance is relative for long vectors and absolute for short ones: 1e-6 up to length 1,
    // and 1e-4 at length 100, where float steps are coarser.
    return glm::dot(d, d) <= 1e-12f * std::max(1.0f, glm::dot(a, a));
}

void DynamicsWorld::updateAabbs() {
    for (BodyProxy* b : dynamicBodies_) {
        if (b->inWorld && b->body->isActive()) updateSingleAabb(b->body.get());
    }
    for (BodyProxy* b : movingKinematic_) {
        if (b->inWorld) updateSingleAabb(b->body.get());
    }
}

void DynamicsWorld::SetSimulated(btRigidBody& body, bool dynamic) {
    if (dynamic) {
        // Bullet's search returns the list size when nothing is found. The check keeps a body from
        // entering the list twice, which would make Bullet process it twice in a step.
        if (m_nonStaticRigidBodies.findLinearSearch(&body) == m_nonStaticRigidBodies.size()) {
            m_nonStaticRigidBodies.push_back(&body);
        }
    } else {
        m_nonStaticRigidBodies.remove(&body);
    }
}

void DynamicsWorld::saveKinematicState(btScalar timeStep) {
    for (BodyProxy* b : movingKinematic_) {
        if (b->inWorld && b->body->getActivationState() != ISLAND_SLEEPING) b->body->saveKinematicState(timeStep);
    }
}

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const {
    // Each proxy's client object is the btCollisionObject given to the world, so the decision can
    // be made from its user pointer.
    return world_.ShouldPair(*static_cast<const btCollisionObject*>(proxy0->m_clientObject),
                             *static_cast<const btCollisionObject*>(proxy1->m_clientObject));
}

PhysicsWorldImpl::PhysicsWorldImpl() {
    // Once a callback is set, Bullet asks it instead of comparing groups and masks.
    broadphase_.getOverlappingPairCache()->setOverlapFilterCallback(&filter_);
    world_.setGravity(ToBt(gravity_));
    // Only bodies that are awake need their bounds refreshed; resting parts cost nothing.
    world_.setForceUpdateAllAabbs(false);
}

PhysicsWorldImpl::~PhysicsWorldImpl() {
    // Components may outlive the world (engine teardown); they must not point at it any more.
    for (auto& b : bodies_) {
        if (b->inWorld) world_.removeRigidBody(b->body.get());
        b->rb->proxy_ = nullptr;
    }
    for (auto& c : colliders_) {
        if (c->object) world_.removeCollisionObject(c->object.get());
        c->collider->proxy_ = nullptr;
    }
}

// Reads only state cached in the proxies, never the components, so the answer is as fresh as the
// last Resolve, Rebuild or property change. An object without a user pointer pairs with nothing.
// Layers index a 32-entry table and must be in 0..31.
bool PhysicsWorldImpl::ShouldPair(const btCollisionObject& objectA, const btCollisionObject& objectB) const {
    const auto* a = static_cast<const ProxyBase*>(objectA.getUserPointer());
    const auto* b = static_cast<const ProxyBase*>(objectB.getUserPointer());
    if (!a || !b) return false;
    struct Side {
        const BodyProxy* body = nullptr;
        int layer = 0;
        bool trigger = false;
        bool dynamic = false;
        bool touchesNothing = false;
    };
    auto side = [](const ProxyBase* p) {
        Side s;
        if (p->isBody) {
            const auto* body = static_cast<const BodyProxy*>(p);
            s.body = body;
            s.layer = body->layer;
            s.dynamic = body->dynamic;
            // A body without solids carries only a placeholder sphere, which must not collide. Its
            // triggers are separate objects and take the other branch.
            s.touchesNothing = body->solids.empty();
        } else {
            const auto* c = static_cast<const ColliderProxy*>(p);
            s.body = c->owner;
            s.layer = c->layer;
            s.trigger = c->trigger;
        }
        return s;
    };
    const Side sa = side(a);
    const Side sb = side(b);
    if (sa.touchesNothing || sb.touchesNothing) return false;
    // Keeps a body from meeting its own triggers, and two triggers of one body from meeting each
    // other.
    if (sa.body && sa.body == sb.body) return false;
    // One row is enough because IgnoreLayerCollision writes both rows together.
    if (ignoredLayers_[sa.layer] & (1u << sb.layer)) return false;
    // Triggers need a body on one side; solid contacts need a dynamic body on one side.
    if (sa.trigger || sb.trigger) return sa.body || sb.body;
    return sa.dynamic || sb.dynamic;
}

ColliderProxy* PhysicsWorldImpl::ColliderOf(const btCollisionObject* object, int child) {
    const auto* base = static_cast<const ProxyBase*>(object->getUserPointer());
    if (!base) return nullptr;
    if (!base->isBody) return const_cast<ColliderProxy*>(static_cast<const ColliderProxy*>(base));
    const auto* body = static_cast<const BodyProxy*>(base);
    // A single solid is used directly, without a compound, so the child index carries no
    // information and is ignored.
    if (body->solids.size() == 1) return body->solids[0];
    if (child < 0 || child >= static_cast<int>(body->solids.size())) return nullptr;
    // Can be null between DetachFromOwner and the next rebuild, so callers must check the result.
    return body->solids[static_cast<size_t>(child)];
}

// Only creates the proxy and queues it; the shape, Bullet object and query record appear at the
// next Flush. Registering the same collider again does nothing.
void PhysicsWorldImpl::Register(Collider& c) {
    if (c.proxy_) return;
    auto p = std::make_unique<ColliderProxy>();
    p->world = this;
    p->collider = &c;
    p->gameObject = &c.gameObject();
    p->transform = &c.transform();
    p->serial = nextSerial_++;
    p->order = c.GetInstanceID();
    p->slot = colliders_.size();
    c.proxy_ = p.get();
    colliders_.push_back(std::move(p));
    MarkDirty(*c.proxy_);
}

void PhysicsWorldImpl::Unregister(Collider& c) {
    ColliderProxy* p = c.proxy_;
    if (!p) return;
    // Neighbours are woken here, or a sleeping body resting on this collider would stay where it
    // is after the support is gone.
    RemoveColliderObject(*p, true);
    RemoveRecord(*p);
    RemovePolled(*p);
    if (p->owner) DetachFromOwner(*p);
    // The entry is nulled rather than erased so that the dirtySlot values of the other queued
    // colliders stay right; Flush skips nulls.
    if (p->dirtySlot >= 0) dirtyColliders_[static_cast<size_t>(p->dirtySlot)] = nullptr;
    // The owner's body may still point at this shape until its rebuild, so the shape has to
    // outlive the proxy.
    if (p->shape) retiredShapes_.push_back(std::move(p->shape));
    c.proxy_ = nullptr;
    // Destroys the proxy, so this must come last, after every list and pointer that refers to it
    // has been cleared.
    SwapRemove(colliders_, p->slot);
}

void PhysicsWorldImpl::MarkDirty(Collider& c) {
    if (c.proxy_) MarkDirty(*c.proxy_);
}

void PhysicsWorldImpl::MarkDirty(ColliderProxy& p) {
    // A slot of 0 or more means already queued, so many changes between two flushes cost a single
    // Resolve.
    if (p.dirtySlot >= 0) return;
    p.dirtySlot = static_cast<int>(dirtyColliders_.size());
    dirtyColliders_.push_back(&p);
}

void PhysicsWorldImpl::MarkDirty(BodyProxy& b) {
    if (b.dirtySlot >= 0) return;
    b.dirtySlot = static_cast<int>(dirtyBodies_.size());
    dirtyBodies_.push_back(&b);
}

void PhysicsWorldImpl::Register(Rigidbody& rb) {
    if (rb.proxy_) return;
    GameObject& go = rb.gameObject();
    if (bodiesByObject_.count(&go)) {
        Log::Warning("'" + go.name + "' has more than one Rigidbody; only the first takes part in physics");
        return;
    }
    auto b = std::make_unique<BodyProxy>();
    b->world = this;
    b->rb = &rb;
    b->gameObject = &go;
    b->slot = bodies_.size();
    rb.proxy_ = b.get();
    bodiesByObject_[&go] = b.get();
    bodies_.push_back(std::move(b));
    // Pushed together with bodies_, because one slot indexes both vectors.
    bodyPoll_.push_back(BodyPoll{&go.transform(), &go, 0, go.layer()});
    changes_.Watch(go.transform());
    MarkDirty(*rb.proxy_);
    // Colliders already in the world below this object may belong to the new body now.
    for (Collider* c : go.GetComponentsInChildren<Collider>()) MarkDirty(*c);
}

void PhysicsWorldImpl::Unregister(Rigidbody& rb) {
    BodyProxy* b = rb.proxy_;
    if (!b) return;
    RemoveBodyFromWorld(*b, true);
    for (ColliderProxy* m : b->members) {
        // Cleared directly rather than through DetachFromOwner, which would erase from the list
        // being walked and queue the dying body for a rebuild.
        m->owner = nullptr;
        RemoveColliderObject(*m, false);
        RemoveRecord(*m);
        MarkDirty(*m);  // joins a body further up, or becomes static
    }
    b->members.clear();
    b->solids.clear();
    if (b->dynamicSlot >= 0) {
        const auto slot = static_cast<size_t>(b->dynamicSlot);
        dynamicBodies_[slot] = dynamicBodies_.back();
        dynamicBodies_[slot]->dynamicSlot = static_cast<int>(slot);
        dynamicBodies_.pop_back();
        b->dynamicSlot = -1;
    }
    SetMoving(*b, false);
    if (b->dirtySlot >= 0) dirtyBodies_[static_cast<size_t>(b->dirtySlot)] = nullptr;
    auto it = bodiesByObject_.find(b->gameObject);
    // A second Rigidbody on the same object never got a proxy, so it returned early and can't
    // remove the first one's entry.
    if (it != bodiesByObject_.end() && it->second == b) bodiesByObject_.erase(it);
    // The btRigidBody is out of the world and goes now; member shapes stay with their colliders.
    if (b->ownShape) retiredShapes_.push_back(std::move(b->ownShape));
    rb.proxy_ = nullptr;
    rb.velocity_ = glm::vec3(0.0f);
    rb.angularVelocity_ = glm::vec3(0.0f);
    const size_t slot = b->slot;
    // Needs the transform still stored at this slot, so it runs before the last entry overwrites
    // it. The move below mirrors the one SwapRemove makes in bodies_, which keeps the two vectors
    // parallel.
    changes_.Unwatch(*bodyPoll_[slot].transform);
    if (slot + 1 != bodyPoll_.size()) bodyPoll_[slot] = bodyPoll_.back();
    bodyPoll_.pop_back();
    SwapRemove(bodies_, slot);
}

// The nearest Rigidbody wins, starting with the object itself: a collider under a child body
// belongs to that child, not to a body further up.
BodyProxy* PhysicsWorldImpl::FindOwner(GameObject& go) const {
    if (bodiesByObject_.empty()) return nullptr;
    for (GameObject* g = &go; g; g = g->parentObject()) {
        auto it = bodiesByObject_.find(g);
        if (it != bodiesByObject_.end()) return it->second;
    }
    return nullptr;
}

void PhysicsWorldImpl::Flush() {
    if (dirtyColliders_.empty() && dirtyBodies_.empty() && retiredShapes_.empty()) return;
    assert(!flushing_ && "physics flush re-entered");
    flushing_ = true;
    // Colliders first (they pick their body and reshape), then the bodies they touched; a body
    // rebuild never dirties a collider, so this ends.
    while (!dirtyColliders_.empty() || !dirtyBodies_.empty()) {
        // Size is read again on each pass, so entries appended while the loop runs are still
        // handled before the list is cleared.
        for (size_t i = 0; i < dirtyColliders_.size(); ++i) {
            ColliderProxy* p = dirtyColliders_[i];
            if (!p) continue;
            dirtyColliders_[i] = nullptr;
            // Reset before Resolve so that marking the collider again from there would queue a new
            // entry instead of being ignored.
            p->dirtySlot = -1;
            Resolve(*p);
        }
        dirtyColliders_.clear();
        for (size_t i = 0; i < dirtyBodies_.size(); ++i) {
            BodyProxy* b = dirtyBodies_[i];
            if (!b) continue;
            dirtyBodies_[i] = nullptr;
            b->dirtySlot = -1;
            Rebuild(*b);
        }
        dirtyBodies_.clear();
    }
    // Only now have the queued bodies been given their new shapes, so dropping the old ones can't
    // leave a body with a dangling pointer.
    retiredShapes_.clear();
    flushing_ = false;
}

// Refreshes everything the proxy caches from its component, then settles where it belongs. Static
// colliders are finished here; those with a body only mark it dirty and leave their objects and
// records to Rebuild. When a collider moves from one body to another, both are queued, since each
// needs a new shape.
void PhysicsWorldImpl::Resolve(ColliderProxy& p) {
    Collider& c = *p.collider;
    const Transform& t = c.transform();
    BodyProxy* owner = FindOwner(c.gameObject());
    const bool trigger = c.isTrigger();

    p.scale = glm::abs(t.lossyScale());
    p.geometry = ClampGeometry(c.ScaledGeometry(p.scale), kMinExtent);
    // The old shape stays alive in the retired list, so Acquire returns the same one when the size
    // hasn't changed.
    if (p.shape) retiredShapes_.push_back(std::move(p.shape));
    p.shape = shapes_.Acquire(p.geometry);
    p.syncedVersion = t.worldVersion();
    p.layer = c.gameObject().layer();
    // A collider that turns into a trigger (or back) starts its pairs afresh.
    if (p.resolved && p.trigger != trigger) p.serial = nextSerial_++;
    p.trigger = trigger;
    p.resolved = true;

    RemoveColliderObject(p, true);
    RemoveRecord(p);
    if (p.owner != owner) {
        if (p.owner) DetachFromOwner(p);
        if (owner) {
            owner->members.push_back(&p);
            p.owner = owner;
        }
    }
    // A collider on its body's own object is covered by the body's watch; one on a child object
    // can move or change layer by itself and must be watched separately.
    p.onOwnerObject = owner && owner->gameObject == p.gameObject;
    if (p.onOwnerObject) {
        RemovePolled(p);
    } else {
        AddPolled(p);
    }
    if (owner) {
        p.role = trigger ? ColliderRole::AttachedTrigger : ColliderRole::Member;
        MarkDirty(*owner);  // rebuilds its shape, places its triggers and their records
    } else {
        p.role = ColliderRole::Static;
        AddColliderObject(p, ShapeFrame(c));
        AddRecord(p);
        // Bodies asleep where the collider appears would otherwise not react to it.
        WakeAround(*p.object);
    }
}

void PhysicsWorldImpl::DetachFromOwner(ColliderProxy& p) {
    BodyProxy* owner = p.owner;
    std::erase(owner->members, &p);
    // Keep compound child indices valid until the rebuild.
    std::replace(owner->solids.begin(), owner->solids.end(), &p, static_cast<ColliderProxy*>(nullptr));
    p.owner = nullptr;
    MarkDirty(*owner);
}

void PhysicsWorldImpl::AddPolled(ColliderProxy& p) {
    if (p.pollSlot >= 0) return;
    p.pollSlot = static_cast<int>(polledColliders_.size());
    polledColliders_.push_back(&p);
    changes_.Watch(*p.transform);
}

void PhysicsWorldImpl::RemovePolled(ColliderProxy& p) {
    if (p.pollSlot < 0) return;
    const auto slot = static_cast<size_t>(p.pollSlot);
    polledColliders_[slot] = polledColliders_.back();
    // When p is itself the last element this writes p's own slot, so pollSlot must be set to -1
    // after it, not before. The dynamicBodies_ removals rely on the same order.
    polledColliders_[slot]->pollSlot = static_cast<int>(slot);
    polledColliders_.pop_back();
    p.pollSlot = -1;
    changes_.Unwatch(*p.transform);
}

// Prefers the pose Bullet holds over the Transform: the collider's own object first, then its
// body. With one solid the body frame already is the shape frame; in a compound the child's local
// pose is added. Before either exists, the Transform decides.
btTransform PhysicsWorldImpl::FrameOf(const ColliderProxy& p) const {
    if (p.object) return p.object->getWorldTransform();
    if (p.owner && p.owner->body) {
        const btTransform& frame = p.owner->body->getWorldTransform();
        return p.owner->solids.size() == 1 ? frame : frame * p.local;
    }
    return ShapeFrame(*p.collider);
}

void PhysicsWorldImpl::AddRecord(ColliderProxy& p) {
    // Dropping an existing record first lets this serve as a replace and keeps a collider from
    // being indexed twice.
    RemoveRecord(p);
    const btTransform frame = FrameOf(p);
    const bool moving = p.owner && p.owner->dynamic;
    p.record = index_.Add(p.collider, p.order, p.geometry, p.layer, p.trigger, moving, ToGlm(frame.getOrigin()),
                          ToGlm(frame.getRotation()));
}

void PhysicsWorldImpl::RemoveRecord(ColliderProxy& p) {
    if (p.record == QueryIndex::kNone) return;
    index_.Remove(p.record);
    p.record = QueryIndex::kNone;
}

void PhysicsWorldImpl::SyncRecord(ColliderProxy& p) {
    if (p.record == QueryIndex::kNone) return;
    const btTransform frame = FrameOf(p);
    index_.SetPose(p.record, ToGlm(frame.getOrigin()), ToGlm(frame.getRotation()));
}

void PhysicsWorldImpl::SyncRecords(BodyProxy& b) {
    for (ColliderProxy* m : b.members) SyncRecord(*m);
}

// The proxy's shape, role, trigger flag, layer and owner must be set before the call: adding to
// the world runs the pair filter, which reads them through the user pointer.
void PhysicsWorldImpl::AddColliderObject(ColliderProxy& p, const btTransform& frame) {
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(p.shape.get());
    object->setWorldTransform(frame);
    object->setInterpolationWorldTransform(frame);
    int flags = p.role == ColliderRole::Static ? btCollisionObject::CF_STATIC_OBJECT
                                                : btCollisionObject::CF_KINEMATIC_OBJECT;
    if (p.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    object->setCollisionFlags(flags);
    // Cast to ProxyBase before it becomes void*, because readers cast it back to exactly that type
    // and then check isBody.
    object->setUserPointer(static_cast<ProxyBase*>(&p));
    world_.addCollisionObject(object.get(), kFilterGroup, kFilterMask);
    // A sleeping object is skipped by the per-step bounds refresh; static ones never need it.
    object->setActivationState(p.role == ColliderRole::Static ? ISLAND_SLEEPING : ACTIVE_TAG);
    p.object = std::move(object);
}

void PhysicsWorldImpl::RemoveColliderObject(ColliderProxy& p, bool wakeNeighbours) {
    if (!p.object) return;
    // Runs while the object is still in the world and p.object still exists.
    if (wakeNeighbours) WakeAround(*p.object);
    world_.removeCollisionObject(p.object.get());
    p.object.reset();
}

void PhysicsWorldImpl::AddBodyToWorld(BodyProxy& b) {
    world_.addRigidBody(b.body.get(), kFilterGroup, kFilterMask);
    b.inWorld = true;
    if (b.dynamic) {
        b.body->activate(true);
    } else {
        RestKinematic(b);
    }
}

void PhysicsWorldImpl::RemoveBodyFromWorld(BodyProxy& b, bool wakeNeighbours) {
    if (!b.inWorld) return;
    if (wakeNeighbours) WakeAround(*b.body);
    world_.removeRigidBody(b.body.get());
    b.inWorld = false;
}

// Takes the body out, gives it a shape and pose from its current members, then puts it back. The
// btRigidBody itself is created once and reused, so a body that stays dynamic keeps its velocity
// across a reshape. Members must already be resolved, since their shapes and roles are read here.
void PhysicsWorldImpl::Rebuild(BodyProxy& b) {
    Rigidbody& rb = *b.rb;
    const Transform& t = rb.transform();
    RemoveBodyFromWorld(b, true);

    // Solid shapes in creation order, so compound child indices never depend on the order of
    // registration; triggers ride along as objects of their own.
    std::sort(b.members.begin(), b.members.end(),
              [](const ColliderProxy* x, const ColliderProxy* y) { return x->order < y->order; });
    b.solids.clear();
    for (ColliderProxy* m : b.members) {
        if (m->role == ColliderRole::Member) b.solids.push_back(m);
    }

    const btTransform pose = PoseOf(t);
    const btTransform toLocal = pose.inverse();
    if (b.ownShape) retiredShapes_.push_back(std::move(b.ownShape));
    btCollisionShape* shape = nullptr;
    if (b.solids.size() == 1) {
        // One shape: the body frame sits on it, so its centre is the centre of mass.
        b.offset = toLocal * ShapeFrame(*b.solids[0]->collider);
        b.solids[0]->local = btTransform::getIdentity();
        shape = b.solids[0]->shape.get();
    } else if (b.solids.size() > 1) {
        auto compound = std::make_shared<btCompoundShape>(true, static_cast<int>(b.solids.size()));
        for (ColliderProxy* s : b.solids) {
            s->local = toLocal * ShapeFrame(*s->collider);
            compound->addChildShape(s->local, s->shape.get());
        }
        // In a compound the body frame is the object's own pose, so the centre of mass is the
        // object's origin and the children carry their offsets in local.
        b.offset = btTransform::getIdentity();
        shape = compound.get();
        b.ownShape = std::move(compound);
    } else {
        // No solid collider: the body still moves (its triggers with it) but touches nothing.
        b.ownShape = std::make_shared<btSphereShape>(0.5f);
        b.offset = btTransform::getIdentity();
        shape = b.ownShape.get();
    }
    b.inverseOffset = b.offset.inverse();
    const btTransform frame = pose * b.offset;

    if (!b.body) {
        btRigidBody::btRigidBodyConstructionInfo info(rb.mass_, nullptr, shape);
        info.m_startWorldTransform = frame;
        b.body = std::make_unique<btRigidBody>(info);
        b.body->setUserPointer(static_cast<ProxyBase*>(&b));
        b.dynamic = false;
    } else {
        b.body->setCollisionShape(shape);
        b.body->setCenterOfMassTransform(frame);
    }
    BodyPoll& poll = bodyPoll_[b.slot];
    // Records the version this pose was built from, so later changes can be told apart from it.
    poll.syncedVersion = t.worldVersion();
    b.depth = -1;
    poll.layer = b.gameObject->layer();
    b.layer = poll.layer;
    const bool wasDynamic = b.dynamic;
    // Must come before AddBodyToWorld, because Bullet sorts a body into its dynamic or non-dynamic
    // list by the flags it has when added.
    ApplyProperties(b);
    // A velocity set while there was no dynamic body waits in the component. It is handed over
    // once and cleared, so a later rebuild can't apply it again.
    if (b.dynamic && !wasDynamic) {
        b.body->setLinearVelocity(ToBt(rb.velocity_));
        b.body->setAngularVelocity(ToBt(rb.angularVelocity_));
        rb.velocity_ = glm::vec3(0.0f);
        rb.angularVelocity_ = glm::vec3(0.0f);
    }
    AddBodyToWorld(b);

    for (ColliderProxy* m : b.members) {
        if (m->role == ColliderRole::AttachedTrigger) {
            RemoveColliderObject(*m, false);
            // Taken relative to the body frame, not the object, so the trigger can be placed from
            // Bullet's pose alone as frame * local.
            m->local = frame.inverse() * ShapeFrame(*m->collider);
            AddColliderObject(*m, frame * m->local);
            m->object->forceActivationState(b.body->getActivationState() == ISLAND_SLEEPING ? ISLAND_SLEEPING
                                                                                             : ACTIVE_TAG);
        }
        // Comes after the body and trigger objects are placed, because the record takes its pose
        // from them.
        AddRecord(*m);
    }
}

float PhysicsWorldImpl::Damping(float drag) const {
    // Bullet scales velocity by (1 - d)^dt each step; this d makes that 1 / (1 + drag dt).
    if (drag <= 0.0f || stepDt_ <= 0.0f) return 0.0f;
    // With drag 1 and a 0.02 s step, d is 1 - 1.02^-50, about 0.628; Bullet then keeps 0.372^0.02,
    // about 0.98 of the velocity, which is 1 / 1.02. The result depends on the step length, so
    // another stepDt_ needs the damping computed again.
    return 1.0f - std::pow(1.0f + drag * stepDt_, -1.0f / stepDt_);
}

void PhysicsWorldImpl::ApplyProperties(BodyProxy& b) {
    Rigidbody& rb = *b.rb;
    btRigidBody& body = *b.body;
    const bool dynamic = !rb.isKinematic_;
    if (dynamic) {
        btVector3 inertia(0.0f, 0.0f, 0.0f);
        body.getCollisionShape()->calculateLocalInertia(rb.mass_, inertia);
        body.setCollisionFlags(body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        // setMassProps also sets Bullet's static flag for zero mass and clears it otherwise, so
        // the mass must agree with the kinematic flag.
        body.setMassProps(rb.mass_, inertia);
    } else {
        // Bullet's kinematic convention: no mass, and the flag that makes it follow its transform.
        body.setCollisionFlags(body.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        body.setMassProps(0.0f, btVector3(0.0f, 0.0f, 0.0f));
    }
    // Stops Bullet from overwriting the body's gravity with the world's when it is added or when
    // world gravity changes; otherwise useGravity_ would have no effect.
    body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body.setGravity(rb.useGravity_ ? ToBt(gravity_) : btVector3(0.0f, 0.0f, 0.0f));
    body.setDamping(Damping(rb.drag_), Damping(rb.angularDrag_));
    const RigidbodyConstraints k = rb.constraints_;
    auto factor = [&](RigidbodyConstraints flag) { return HasFlag(k, flag) ? 0.0f : 1.0f; };
    body.setLinearFactor(btVector3(factor(RigidbodyConstraints::FreezePositionX),
                                   factor(RigidbodyConstraints::FreezePositionY),
                                   factor(RigidbodyConstraints::FreezePositionZ)));
    body.setAngularFactor(btVector3(factor(RigidbodyConstraints::FreezeRotationX),
                                    factor(RigidbodyConstraints::FreezeRotationY),
                                    factor(RigidbodyConstraints::FreezeRotationZ)));
    // The world-space inertia is cached in the body and doesn't follow from setMassProps by
    // itself.
    body.updateInertiaTensor();

    if (dynamic && b.dynamicSlot < 0) {
        b.dynamicSlot = static_cast<int>(dynamicBodies_.size());
        dynamicBodies_.push_back(&b);
        // A dynamic body must not stay in the moving kinematic list, whose bodies get a velocity
        // derived from their transform.
        SetMoving(b, false);
    } else if (!dynamic && b.dynamicSlot >= 0) {
        const auto slot = static_cast<size_t>(b.dynamicSlot);
        dynamicBodies_[slot] = dynamicBodies_.back();
        dynamicBodies_[slot]->dynamicSlot = static_cast<int>(slot);
        dynamicBodies_.pop_back();
        b.dynamicSlot = -1;
    }
    b.dynamic = dynamic;
}

void PhysicsWorldImpl::ApplyBodyProperties(Rigidbody& rb) {
    // Pending work comes first, so that a freshly registered body exists and the kinematic
    // comparison below uses its built state.
    Flush();
    BodyProxy* b = rb.proxy_;
    if (!b || !b->body) return;
    // dynamic is what the body was built as and isKinematic_ is what is wanted, so equal values
    // mean a change: dynamic true with kinematic true must switch.
    const bool switching = b->dynamic == rb.isKinematic_;
    if (!switching) {
        ApplyProperties(*b);
        if (b->dynamic) b->body->activate(true);
        return;
    }
    ApplyProperties(*b);
    // The body stays in the world, so what adding it would have done is repeated by hand: Bullet's
    // list, activation, pairs and the moving flag of the records.
    world_.SetSimulated(*b->body, b->dynamic);
    // Bullet derives kinematic velocity from the gap between these two transforms; making them
    // equal leaves no false motion.
    b->body->setInterpolationWorldTransform(b->body->getWorldTransform());
    if (b->dynamic) {
        // Starts at rest (kinematic motion is not carried over), or at a velocity set meanwhile.
        b->body->setLinearVelocity(ToBt(rb.velocity_));
        b->body->setAngularVelocity(ToBt(rb.angularVelocity_));
        rb.velocity_ = glm::vec3(0.0f);
        rb.angularVelocity_ = glm::vec3(0.0f);
        b->body->activate(true);
    } else {
        RestKinematic(*b);
    }
    // Pairs depend on the body type: a kinematic body and a static floor have none, and need one
    // once the body is dynamic.
    RefreshPairs(*b->body);
    CarryTriggers(*b);
    for (ColliderProxy* m : b->members) {
        if (m->record != QueryIndex::kNone) index_.SetMoving(m->record, b->dynamic);
    }
}

void PhysicsWorldImpl::SetGravity(const glm::vec3& g) {
    gravity_ = g;
    world_.setGravity(ToBt(g));
    for (auto& b : bodies_) {
        // A body not yet built reads gravity_ when Rebuild applies its properties.
        if (!b->body) continue;
        b->body->setGravity(b->rb->useGravity_ ? ToBt(g) : btVector3(0.0f, 0.0f, 0.0f));
        // A sleeping body isn't integrated, so without waking it would ignore the new gravity.
        if (b->dynamic && b->rb->useGravity_) b->body->activate(true);
    }
}

void PhysicsWorldImpl::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a >= 32 || b < 0 || b >= 32) {
        Log::Error("IgnoreLayerCollision: layers must be in 0..31 (got " + std::to_string(a) + " and " +
                   std::to_string(b) + ")");
        return;
    }
    const uint32_t before = ignoredLayers_[a];
    if (ignore) {
        // For layers 3 and 5 this sets bit 5 of row 3 and bit 3 of row 5. With a equal to b both
        // lines touch the same bit, which does no harm.
        ignoredLayers_[a] |= 1u << b;
        ignoredLayers_[b] |= 1u << a;
    } else {
        ignoredLayers_[a] &= ~(1u << b);
        ignoredLayers_[b] &= ~(1u << a);
    }
    // The rows change together, so comparing one of them is enough to skip the costly refresh.
    if (before == ignoredLayers_[a]) return;
    // Existing pairs were decided under the old matrix: put the objects on either layer back in.
    Flush();
    for (auto& body : bodies_) {
        if (body->inWorld && (body->layer == a || body->layer == b)) RefreshPairs(*body->body);
    }
    // Only static colliders and attached triggers have an object of their own; solid members were
    // covered through their body above.
    for (auto& c : colliders_) {
        if (c->object && (c->layer == a || c->layer == b)) RefreshPairs(*c->object);
    }
}

bool PhysicsWorldImpl::GetIgnoreLayerCollision(int a, int b) const {
    if (a < 0 || a >= 32 || b < 0 || b >= 32) {
        Log::Error("GetIgnoreLayerCollision: layers must be in 0..31 (got " + std::to_string(a) + " and " +
                   std::to_string(b) + ")");
        return false;
    }
    return (ignoredLayers_[a] & (1u << b)) != 0;
}

// Kinematic bodies count too while Bullet has them active; bodies still waiting for their first
// build do not.
size_t PhysicsWorldImpl::awakeBodyCount() const {
    size_t n = 0;
    for (auto& b : bodies_) {
        if (b->inWorld && b->body->isActive()) ++n;
    }
    return n;
}

}  // namespace engine::detail
