/*
 * Runs one simulation step and turns its outcome into Transform poses and contact callbacks. Step
 * applies pending changes and moved transforms, simulates, and has WriteBack copy the poses out
 * before contact callbacks run. GatherContacts then compares Bullet's manifolds with pairs_, where
 * a pair stamped with the current stepCount_ is touching and one with an older stamp has ended.
 * The events are complete before Deliver runs component code, which may remove the very objects
 * they speak of; for that reason they hold handles and serials, checked again before use.
 */
#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/PhysicsWorldImpl.h"

namespace engine::detail {

namespace {

// Contact points closer than this count as touching (metres): resting contacts hover around 0.
constexpr float kTouchDistance = 0.01f;

void AddComponents(const GameObject& go, std::vector<Handle<Component>>& out) {
    for (const auto& c : go.components()) out.emplace_back(c.get());
}

bool IsEnter(ContactKind k) { return k == ContactKind::TriggerEnter || k == ContactKind::CollisionEnter; }

}  // namespace

void PhysicsWorldImpl::Step(float dt) {
    // NaN fails this test as well. A refused step leaves stepCount_ alone, so no pair is taken for
    // ended.
    if (!(dt > 0.0f)) return;
    ++stepCount_;
    Flush();
    if (dt != stepDt_) {
        stepDt_ = dt;
        for (auto& b : bodies_) {
            if (b->body) b->body->setDamping(Damping(b->rb->drag_), Damping(b->rb->angularDrag_));
        }
    }
    // The poll may mark shapes for rebuilding, which the second Flush carries out. The first Flush
    // matters as much: a body that is not built yet is only put back on the change list by the
    // poll.
    PollTransforms(true);
    Flush();
    // With 0 substeps Bullet advances once by dt, with no time carried over and no interpolated
    // poses.
    world_.stepSimulation(dt, 0, dt);
    aabbsStale_ = true;
    WriteBack();

    std::vector<ContactEvent> events;
    events.swap(events_);
    events.clear();
    GatherContacts(events);
    Deliver(events);
    events.clear();
    if (events_.empty()) events_.swap(events);  // keep the storage for the next step
}

void PhysicsWorldImpl::WriteBack() {
    writeOrder_.clear();
    for (BodyProxy* b : dynamicBodies_) {
        // A body that fell asleep during this step is still written, as it may have moved before
        // it did; one that slept throughout is skipped.
        if (!b->inWorld || (!b->awakeAtStepStart && !b->body->isActive())) continue;
        // Negative means unknown; PollTransforms resets it when the transform changes, as the
        // parent may have too. A root has depth 0, its grandchild 2.
        if (b->depth < 0) {
            int depth = 0;
            for (const Transform* p = bodyPoll_[b->slot].transform->parent(); p; p = p->parent()) ++depth;
            b->depth = depth;
        }
        writeOrder_.emplace_back(b->depth, b);
    }
    // Parents first: writing a parent moves its children, which then write their own pose.
    auto byDepth = [](const auto& x, const auto& y) { return x.first < y.first; };
    if (!std::is_sorted(writeOrder_.begin(), writeOrder_.end(), byDepth)) {
        std::stable_sort(writeOrder_.begin(), writeOrder_.end(), byDepth);
    }
    for (auto& [depth, b] : writeOrder_) {
        // Undoes the offset that MoveBodyToTransform applies, since the body's frame need not be
        // the Transform's.
        const btTransform pose = b->body->getWorldTransform() * b->inverseOffset;
        Transform& t = b->rb->transform();
        // Was not on the change list before (the poll emptied it and nothing outside ran since),
        // so only this write put it there: nothing for the next poll. Its children stay listed.
        t.SetPositionAndRotation(ToGlm(pose.getOrigin()), ToGlm(pose.getRotation()));
        bodyPoll_[b->slot].syncedVersion = t.worldVersion();
        changes_.Drop(t);
        CarryTriggers(*b);
        SyncRecords(*b);
    }
}

// Told from self's side: called twice with the arguments swapped, it gives both colliders normals
// that point towards themselves. A manifold between compound bodies may hold points of other
// collider pairs, which are passed over.
Collision PhysicsWorldImpl::Describe(const ColliderProxy& self, const ColliderProxy& other,
                                     const btPersistentManifold& manifold) {
    Collision c;
    c.collider = other.collider;
    c.gameObject = &other.collider->gameObject();
    c.rigidbody = other.owner ? other.owner->rb : nullptr;
    c.layer = c.gameObject->layer();
    for (int i = 0; i < manifold.getNumContacts(); ++i) {
        const btManifoldPoint& pt = manifold.getContactPoint(i);
        if (pt.getDistance() > kTouchDistance) continue;
        const ColliderProxy* x = ColliderOf(manifold.getBody0(), pt.m_index0);
        const ColliderProxy* y = ColliderOf(manifold.getBody1(), pt.m_index1);
        // Bullet's normal points from body 1 towards body 0.
        float sign = 0.0f;
        if (x == &self && y == &other) {
            sign = 1.0f;
        } else if (x == &other && y == &self) {
            sign = -1.0f;
        } else {
            continue;
        }
        ContactPoint cp;
        cp.point = ToGlm((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
        cp.normal = ToGlm(pt.m_normalWorldOnB * sign);
        cp.separation = pt.getDistance();
        c.contacts.push_back(cp);
        // Two points with impulses 3 and 5 along (0, 1, 0) add up to (0, 8, 0) for the collider on
        // body 0 and (0, -8, 0) for the other.
        c.impulse += ToGlm(pt.m_normalWorldOnB * (pt.getAppliedImpulse() * sign));
    }
    // Velocities from before the step, because the solver has already changed the present ones. A
    // collider without a body counts as still: for self moving at 5 along x against a wall, the
    // relative velocity is (-5, 0, 0).
    const glm::vec3 selfVelocity = self.owner ? self.owner->velocityAtStepStart : glm::vec3(0.0f);
    const glm::vec3 otherVelocity = other.owner ? other.owner->velocityAtStepStart : glm::vec3(0.0f);
    c.relativeVelocity = otherVelocity - selfVelocity;
    return c;
}

void PhysicsWorldImpl::GatherContacts(std::vector<ContactEvent>& events) {
    const int manifolds = dispatcher_.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold& m = *dispatcher_.getManifoldByIndexInternal(i);
        const int points = m.getNumContacts();
        // Points of one manifold mostly join the same two colliders: each pair is looked up once.
        const ColliderProxy* lastX = nullptr;
        const ColliderProxy* lastY = nullptr;
        for (int j = 0; j < points; ++j) {
            const btManifoldPoint& pt = m.getContactPoint(j);
            // Bullet keeps points of shapes that are near but apart; at 0.02 m they don't count,
            // and a pair left with only such points gets its exit.
            if (pt.getDistance() > kTouchDistance) continue;
            ColliderProxy* x = ColliderOf(m.getBody0(), pt.m_index0);
            ColliderProxy* y = ColliderOf(m.getBody1(), pt.m_index1);
            if (!x || !y || x == y) continue;
            if (x == lastX && y == lastY) continue;
            lastX = x;
            lastY = y;
            // Ordered by serial, so that serials 7 and 3 give the key {3, 7} whichever body Bullet
            // lists first.
            ColliderProxy* first = x->serial < y->serial ? x : y;
            ColliderProxy* second = first == x ? y : x;
            const PairKey key{first->serial, second->serial};
            auto [it, inserted] = pairs_.try_emplace(key);
            PairState& state = it->second;
            // One pair can turn up in several manifolds or again later in this one; the stamp lets
            // it count once a step.
            if (state.lastStep == stepCount_) continue;
            state.lastStep = stepCount_;
            if (!inserted) continue;
            state.a = first->collider;
            state.b = second->collider;
            state.trigger = first->trigger || second->trigger;
            ContactEvent e;
            e.kind = state.trigger ? ContactKind::TriggerEnter : ContactKind::CollisionEnter;
            e.key = key;
            e.a = state.a;
            e.b = state.b;
            // Described now: callbacks may remove objects and with them this manifold.
            if (!state.trigger) {
                e.forA = Describe(*first, *second, m);
                e.forB = Describe(*second, *first, m);
            }
            events.push_back(std::move(e));
        }
    }
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        if (it->second.lastStep == stepCount_) {
            ++it;
            continue;
        }
        ContactEvent e;
        e.kind = it->second.trigger ? ContactKind::TriggerExit : ContactKind::CollisionExit;
        e.key = it->first;
        e.a = it->second.a;
        e.b = it->second.b;
        events.push_back(std::move(e));
        it = pairs_.erase(it);
    }
    // Exits before enters, each in registration order of the pair: independent of Bullet's
    // internal ordering and of hash order.
    std::sort(events.begin(), events.end(), [](const ContactEvent& x, const ContactEvent& y) {
        const bool ex = IsEnter(x.kind);
        const bool ey = IsEnter(y.kind);
        if (ex != ey) return !ex;
        return x.key < y.key;
    });
}

void PhysicsWorldImpl::Deliver(std::vector<ContactEvent>& events) {
    // Still alive and in the world under the registration the event was recorded for.
    auto inWorld = [](const Handle<Collider>& h, uint64_t serial) {
        const Collider* c = h.Get();
        return c && !c->IsDestroying() && c->proxy_ && c->proxy_->serial == serial;
    };
    std::vector<Handle<Component>> receivers;
    for (ContactEvent& e : events) {
        for (int side = 0; side < 2; ++side) {
            const Handle<Collider>& self = side == 0 ? e.a : e.b;
            const Handle<Collider>& other = side == 0 ? e.b : e.a;
            // Tested anew for the second side, since callbacks of the first may have removed
            // either collider. The break then drops what is left of the event.
            if (!inWorld(self, side == 0 ? e.key.a : e.key.b) || !inWorld(other, side == 0 ? e.key.b : e.key.a)) {
                break;
            }
            const Collider& receiver = *self.Get();
            receivers.clear();
            AddComponents(receiver.gameObject(), receivers);
            const BodyProxy* owner = receiver.proxy_->owner;
            // A collider on a child object also reports to its body's object; the test keeps
            // components from being called twice when both are the same object.
            if (owner && &owner->rb->gameObject() != &receiver.gameObject()) {
                AddComponents(owner->rb->gameObject(), receivers);
            }
            Collision& collision = side == 0 ? e.forA : e.forB;
            for (const Handle<Component>& h : receivers) {
                Collider* o = other.Get();
                if (!o) break;
                Component* comp = h.Get();
                if (!comp || comp->IsDestroying()) continue;
                switch (e.kind) {
                    case ContactKind::TriggerEnter:
                        comp->OnTriggerEnter(*o);
                        break;
                    case ContactKind::TriggerExit:
                        comp->OnTriggerExit(*o);
                        break;
                    case ContactKind::CollisionEnter:
                    case ContactKind::CollisionExit:
                        // Pointers refreshed before every call: an earlier callback may have
                        // changed the other side's body.
                        collision.collider = o;
                        collision.gameObject = &o->gameObject();
                        collision.rigidbody = o->proxy_ && o->proxy_->owner ? o->proxy_->owner->rb : nullptr;
                        collision.layer = o->gameObject().layer();
                        // Exits were never described, so their contacts are empty and only the
                        // fields set above tell about the other side.
                        if (e.kind == ContactKind::CollisionEnter) {
                            comp->OnCollisionEnter(collision);
                        } else {
                            comp->OnCollisionExit(collision);
                        }
                        break;
                }
            }
        }
    }
}

}  // namespace engine::detail
