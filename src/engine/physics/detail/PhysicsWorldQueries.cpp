/*
 * Answers sphere and ray queries, and wakes or re-pairs bodies around a shape that changed. Both
 * queries call Flush before they look, so pending changes take part in the result. The sphere
 * query then reads index_, while the ray goes through Bullet's world and needs RefreshAabbs first,
 * because a step leaves the bounds of moving bodies behind. WakeIn and RefreshPairs both collect
 * broadphase hits into wakeObjects_ and act on them afterwards; each clears that shared list, so
 * neither may run while the other is walking it.
 */
#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/PhysicsWorldImpl.h"
#include "engine/physics/detail/ShapeOverlap.h"

namespace engine::detail {

namespace {

// Rays longer than this are cut: Bullet's float maths loses the hit point beyond it.
constexpr float kMaxRayLength = 1.0e5f;
// Bodies this close to a removed or moved shape are woken (metres).
constexpr float kWakeMargin = 0.05f;

// Gathers hits without acting on them, so that bodies are woken and pairs edited only after the
// broadphase walk has ended. It appends to the caller's vector and never clears it.
class CollectObjects final : public btBroadphaseAabbCallback {
public:
    explicit CollectObjects(std::vector<const btCollisionObject*>& out) : out_(out) {}
    bool process(const btBroadphaseProxy* proxy) override {
        out_.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return true;
    }

private:
    std::vector<const btCollisionObject*>& out_;
};

bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// The layer picks one bit of the mask: layer 3 tests 1 << 3 = 8, so mask 8 accepts it and mask 7
// does not. The layer must lie in 0 to 31 for the shift to be defined.
bool Accepts(const ColliderProxy* p, uint32_t layerMask, QueryTriggerInteraction triggers) {
    if (!p) return false;
    if (triggers == QueryTriggerInteraction::Ignore && p->trigger) return false;
    const Collider& c = *p->collider;
    if (c.IsDestroying()) return false;
    return (layerMask & (1u << c.gameObject().layer())) != 0;
}

class ClosestCollider final : public btCollisionWorld::RayResultCallback {
public:
    ClosestCollider(uint32_t layerMask, QueryTriggerInteraction triggers) : layerMask_(layerMask), triggers_(triggers) {}

    // Replaces Bullet's group and mask test. Layers can't be judged here, since one body may hold
    // colliders of several layers; addSingleResult does that once the child is known.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return static_cast<const btCollisionObject*>(proxy->m_clientObject)->getUserPointer() != nullptr;
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        // For a compound shape Bullet reports the child's index as the triangle index; without
        // shape info, -1 is passed on.
        const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        ColliderProxy* p = PhysicsWorldImpl::ColliderOf(r.m_collisionObject, child);
        // Returning the old fraction for a refused hit leaves the ray uncut, so that colliders
        // behind it are still found. Accepted hits at 0.6, then 0.3, then 0.5 leave 0.3.
        if (!Accepts(p, layerMask_, triggers_) || r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        best = p;
        normal = normalInWorldSpace ? r.m_hitNormalLocal
                                    : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        return r.m_hitFraction;
    }

    ColliderProxy* best = nullptr;
    btVector3 normal{0.0f, 0.0f, 0.0f};

private:
    uint32_t layerMask_;
    QueryTriggerInteraction triggers_;
};

}  // namespace

void PhysicsWorldImpl::RefreshAabbs() {
    // Bounds of awake bodies were computed before the step moved them.
    if (!aabbsStale_) return;
    aabbsStale_ = false;
    for (BodyProxy* b : dynamicBodies_) {
        if (b->inWorld && b->body->isActive()) world_.updateSingleAabb(b->body.get());
    }
}

void PhysicsWorldImpl::OverlapSphere(const glm::vec3& center, float radius, uint32_t layerMask,
                                     QueryTriggerInteraction triggers, std::vector<Collider*>& out) {
    out.clear();
    if (!Finite(center) || !std::isfinite(radius) || radius < 0.0f) {
        Log::Error("Physics::OverlapSphere needs a finite centre and a radius >= 0");
        return;
    }
    Flush();
    scratchHits_.clear();
    index_.Query(center, radius, layerMask, triggers, scratchHits_);
    std::sort(scratchHits_.begin(), scratchHits_.end(),
              [](const auto& x, const auto& y) { return x.first < y.first; });
    out.reserve(scratchHits_.size());
    // Objects marked for destruction stay in the world until the frame ends, but are not found.
    for (const auto& h : scratchHits_) {
        if (!h.second->IsDestroying()) out.push_back(h.second);
    }
}

bool PhysicsWorldImpl::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                               uint32_t layerMask, QueryTriggerInteraction triggers, RaycastHit& hit) {
    hit = RaycastHit{};
    const float length = glm::length(direction);
    // Written as !(length > ...) so that a NaN length fails too. An infinite maxDistance passes
    // and is cut to kMaxRayLength below.
    if (!Finite(origin) || !Finite(direction) || !(length > 1e-12f) || std::isnan(maxDistance)) {
        Log::Error("Physics::Raycast needs a finite origin and a non-zero, finite direction");
        return false;
    }
    if (maxDistance <= 0.0f) return false;
    const float reach = std::min(maxDistance, kMaxRayLength);
    Flush();
    RefreshAabbs();
    // With a unit direction, distances don't depend on the length passed in: direction (0, 0, 2)
    // and maxDistance 10 give a ray of 10, and a hit at fraction 0.25 lies at distance 2.5.
    const glm::vec3 dir = direction / length;
    const btVector3 from = ToBt(origin);
    const btVector3 to = ToBt(origin + dir * reach);
    ClosestCollider result(layerMask, triggers);
    world_.rayTest(from, to, result);
    if (!result.best) return false;
    Collider& c = *result.best->collider;
    hit.collider = &c;
    hit.rigidbody = result.best->owner ? result.best->owner->rb : nullptr;
    hit.transform = &c.transform();
    hit.distance = result.m_closestHitFraction * reach;
    hit.point = origin + dir * hit.distance;
    const btScalar n = result.normal.length();
    hit.normal = n > 0.0f ? ToGlm(result.normal / n) : -dir;
    return true;
}

// Uses the object's present pose, so a caller that moves it must call once before and once after
// to reach the neighbours at both places.
void PhysicsWorldImpl::WakeAround(const btCollisionObject& object) {
    btVector3 lo, hi;
    object.getCollisionShape()->getAabb(object.getWorldTransform(), lo, hi);
    const btVector3 margin(kWakeMargin, kWakeMargin, kWakeMargin);
    WakeIn(lo - margin, hi + margin);
}

void PhysicsWorldImpl::WakeIn(const btVector3& aabbMin, const btVector3& aabbMax) {
    wakeObjects_.clear();
    CollectObjects collect(wakeObjects_);
    broadphase_.aabbTest(aabbMin, aabbMax, collect);
    for (const btCollisionObject* object : wakeObjects_) {
        const auto* base = static_cast<const ProxyBase*>(object->getUserPointer());
        if (!base || !base->isBody) continue;
        const auto* body = static_cast<const BodyProxy*>(base);
        if (body->dynamic && body->body->getActivationState() == ISLAND_SLEEPING) body->body->activate(true);
    }
}

void PhysicsWorldImpl::RefreshPairs(btCollisionObject& object) {
    btBroadphaseProxy* proxy = object.getBroadphaseHandle();
    if (!proxy) return;
    wakeObjects_.clear();
    CollectObjects collect(wakeObjects_);
    const btVector3 margin(kWakeMargin, kWakeMargin, kWakeMargin);
    // The wider box also finds neighbours just out of reach, whose pairs may still be cached and
    // are removed below.
    broadphase_.aabbTest(proxy->m_aabbMin - margin, proxy->m_aabbMax + margin, collect);
    btOverlappingPairCache& pairs = *broadphase_.getOverlappingPairCache();
    for (const btCollisionObject* other : wakeObjects_) {
        const auto* base = static_cast<const ProxyBase*>(other->getUserPointer());
        // The object and its sleeping neighbours wake, so that changed contacts take effect.
        if (base && base->isBody) {
            const auto* body = static_cast<const BodyProxy*>(base);
            if (body->dynamic && body->body->getActivationState() == ISLAND_SLEEPING) body->body->activate(true);
        }
        // The object finds itself in the list, which is how its own body gets woken above; it must
        // not be paired with itself.
        if (other == &object) continue;
        // The pair cache takes non-const proxies; neither object is changed through it.
        auto* otherProxy = const_cast<btBroadphaseProxy*>(other->getBroadphaseHandle());
        const bool overlapping = TestAabbAgainstAabb2(proxy->m_aabbMin, proxy->m_aabbMax, otherProxy->m_aabbMin,
                                                      otherProxy->m_aabbMax);
        if (overlapping && ShouldPair(object, *other)) {
            pairs.addOverlappingPair(proxy, otherProxy);
        } else {
            pairs.removeOverlappingPair(proxy, otherProxy, &dispatcher_);
        }
    }
}

}  // namespace engine::detail
