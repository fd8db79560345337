/*
 * Carries changes of Transforms and layers over to Bullet's objects and the query records.
 * PollTransforms takes the change list, splits it into bodies and colliders polled on their own,
 * and either moves an object in place or marks it dirty for Flush to rebuild. It compares against
 * the version, layer and scale stored at the last sync, so an entry with nothing new is dropped
 * early. Before a step it also settles which kinematic bodies have stopped and records the dynamic
 * bodies' starting state, which WriteBack and Describe read later.
 */
#include <algorithm>
#include <cstddef>

#include <glm/common.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/PhysicsWorldImpl.h"

// Keeping bodies and their Transforms in step, before each step and on SyncTransforms.
namespace engine::detail {

void PhysicsWorldImpl::SetMoving(BodyProxy& b, bool moving) {
    if (moving == (b.movingSlot >= 0)) return;
    if (moving) {
        b.movingSlot = static_cast<int>(movingKinematic_.size());
        movingKinematic_.push_back(&b);
        return;
    }
    const auto slot = static_cast<size_t>(b.movingSlot);
    // Removal in constant time: the last entry fills the gap and learns its new slot. With three
    // entries, removing slot 0 moves slot 2 there. b may itself be the last one, so its own
    // movingSlot is set to -1 only after this.
    movingKinematic_[slot] = movingKinematic_.back();
    movingKinematic_[slot]->movingSlot = static_cast<int>(slot);
    movingKinematic_.pop_back();
    b.movingSlot = -1;
    b.moveRequested = false;
}

void PhysicsWorldImpl::RestKinematic(BodyProxy& b) {
    SetMoving(b, false);
    b.body->setLinearVelocity(btVector3(0.0f, 0.0f, 0.0f));
    b.body->setAngularVelocity(btVector3(0.0f, 0.0f, 0.0f));
    // Bullet derives a kinematic body's velocity from the gap between the two poses; equal poses
    // give none.
    b.body->setInterpolationWorldTransform(b.body->getWorldTransform());
    b.body->forceActivationState(ISLAND_SLEEPING);
    CarryTriggers(b);
}

void PhysicsWorldImpl::MoveBodyToTransform(BodyProxy& b) {
    const btTransform frame = PoseOf(b.rb->transform()) * b.offset;
    if (b.dynamic) {
        // Sets Bullet's interpolation pose too, so a dynamic body jumps there without gaining
        // speed from the jump.
        b.body->setCenterOfMassTransform(frame);
    } else {
        // The previous pose stays as the interpolation pose: Bullet derives the push velocity
        // from the two in the next step.
        b.body->setWorldTransform(frame);
        SetMoving(b, true);
        b.moveRequested = true;
    }
    b.body->activate(true);
    world_.updateSingleAabb(b.body.get());
    // Must follow the new pose and the activation, as it copies both to the triggers.
    CarryTriggers(b);
    SyncRecords(b);
}

void PhysicsWorldImpl::CarryTriggers(BodyProxy& b) {
    const btTransform& frame = b.body->getWorldTransform();
    const bool asleep = b.body->getActivationState() == ISLAND_SLEEPING;
    for (ColliderProxy* m : b.members) {
        if (m->role != ColliderRole::AttachedTrigger || !m->object) continue;
        m->object->setWorldTransform(frame * m->local);
        m->object->forceActivationState(asleep ? ISLAND_SLEEPING : ACTIVE_TAG);
        world_.updateSingleAabb(m->object.get());
    }
}

void PhysicsWorldImpl::SetBodyLayer(BodyProxy& b, int layer) {
    b.layer = layer;
    bodyPoll_[b.slot].layer = layer;
    // The new layer is stored before the pairs are decided again, so contacts start or stop
    // without waiting for the body to move.
    RefreshPairs(*b.body);
    // Colliders on the body's own object share its layer.
    for (ColliderProxy* m : b.members) {
        if (!m->onOwnerObject) continue;
        m->layer = layer;
        if (m->record != QueryIndex::kNone) index_.SetLayer(m->record, layer);
        if (m->object) RefreshPairs(*m->object);
    }
}

void PhysicsWorldImpl::SyncTransforms() {
    Flush();
    // Kinematic moves made here keep moveRequested until the next step, so syncing early doesn't
    // cost the body its push.
    PollTransforms(false);
    Flush();
}

void PhysicsWorldImpl::PollTransforms(bool forStep) {
    // Only what its transforms reported as changed: resting parts cost nothing. Handled in the
    // order of the body and collider lists, so a step does the same as a walk over all of them.
    changes_.Take(changed_);
    changedBodies_.clear();
    changedColliders_.clear();
    for (Transform* t : changed_) {
        if (!t) continue;  // destroyed since it changed
        const GameObject& go = t->gameObject();
        auto found = bodiesByObject_.find(&go);
        if (found != bodiesByObject_.end()) {
            // The colliders on a body's own object are never polled (Flush has placed them all).
            changedBodies_.push_back(found->second);
            continue;
        }
        for (const auto& component : go.components()) {
            const auto* c = dynamic_cast<const Collider*>(component.get());
            if (c && c->proxy_ && c->proxy_->world == this && c->proxy_->pollSlot >= 0) {
                changedColliders_.push_back(c->proxy_);
            }
        }
    }
    if (changedBodies_.size() > 1) {
        std::sort(changedBodies_.begin(), changedBodies_.end(),
                  [](const BodyProxy* x, const BodyProxy* y) { return x->slot < y->slot; });
    }
    if (changedColliders_.size() > 1) {
        std::sort(changedColliders_.begin(), changedColliders_.end(),
                  [](const ColliderProxy* x, const ColliderProxy* y) { return x->pollSlot < y->pollSlot; });
    }

    for (BodyProxy* changed : changedBodies_) {
        BodyProxy& b = *changed;
        BodyPoll& e = bodyPoll_[b.slot];
        const int layer = e.gameObject->layer();
        const uint64_t version = e.transform->worldVersion();
        if (layer == e.layer && version == e.syncedVersion) continue;
        if (!b.body || b.dirtySlot >= 0) {
            changes_.Requeue(*e.transform);  // looked at again once it is built
            continue;
        }
        if (layer != e.layer) SetBodyLayer(b, layer);
        if (version == e.syncedVersion) continue;
        e.syncedVersion = version;
        b.depth = -1;
        bool rescaled = false;
        const glm::vec3 scale = glm::abs(e.transform->lossyScale());
        for (ColliderProxy* m : b.members) {
            // A new scale needs a rebuilt shape, not just a move. Signs are dropped: (-2, 1, 1)
            // counts as (2, 1, 1).
            if (m->onOwnerObject && !NearlyEqual(scale, m->scale)) {
                MarkDirty(*m);
                rescaled = true;
            }
        }
        if (!rescaled) MoveBodyToTransform(b);  // a rebuild places the body from its transform
    }

    for (ColliderProxy* changed : changedColliders_) {
        ColliderProxy& p = *changed;
        const int layer = p.gameObject->layer();
        const uint64_t version = p.transform->worldVersion();
        if (layer == p.layer && version == p.syncedVersion) continue;
        if (p.dirtySlot >= 0 || !p.resolved) {
            changes_.Requeue(*p.transform);
            continue;
        }
        if (layer != p.layer) {
            p.layer = layer;
            if (p.record != QueryIndex::kNone) index_.SetLayer(p.record, layer);
            if (p.object) RefreshPairs(*p.object);
        }
        if (version == p.syncedVersion) continue;
        p.syncedVersion = version;
        // A version change is also how a move to another parent shows: check the body too.
        if (FindOwner(p.collider->gameObject()) != p.owner || !NearlyEqual(glm::abs(p.transform->lossyScale()), p.scale)) {
            MarkDirty(p);
            continue;
        }
        switch (p.role) {
            case ColliderRole::Static: {
                // Called before and after the move: a crate asleep on the old spot has to fall,
                // and one at the new spot has to be pushed out.
                WakeAround(*p.object);
                p.object->setWorldTransform(ShapeFrame(*p.collider));
                world_.updateSingleAabb(p.object.get());
                WakeAround(*p.object);
                SyncRecord(p);
                break;
            }
            case ColliderRole::Member: {
                BodyProxy& owner = *p.owner;
                // A solid inside a body matters only by its pose relative to it: when both move
                // together, rel stays equal and nothing is rebuilt. A lone solid has this pose in
                // the owner's offset, several have theirs in local.
                const btTransform rel = PoseOf(owner.rb->transform()).inverse() * ShapeFrame(*p.collider);
                const btTransform& current = owner.solids.size() == 1 ? owner.offset : p.local;
                if (!NearlyEqual(rel, current)) MarkDirty(owner);
                break;
            }
            case ColliderRole::AttachedTrigger: {
                BodyProxy& owner = *p.owner;
                const btTransform frame = PoseOf(owner.rb->transform()) * owner.offset;
                // Measured from the two transforms, then placed on the body's actual pose. With an
                // unrotated body frame at x = 10 and the trigger at x = 12, local is 2 along x.
                p.local = frame.inverse() * ShapeFrame(*p.collider);
                if (p.object) {
                    p.object->setWorldTransform(owner.body->getWorldTransform() * p.local);
                    world_.updateSingleAabb(p.object.get());
                }
                SyncRecord(p);
                break;
            }
        }
    }

    if (!forStep) return;
    // Kinematic bodies not moved since the last step have stopped: no velocity, back to sleep.
    for (size_t i = movingKinematic_.size(); i-- > 0;) {
        BodyProxy& b = *movingKinematic_[i];
        if (b.moveRequested) {
            b.moveRequested = false;
        } else {
            RestKinematic(b);
        }
    }
    for (BodyProxy* b : dynamicBodies_) {
        b->awakeAtStepStart = b->inWorld && b->body->isActive();
        // Taken before the solver runs; a sleeping body counts as still.
        b->velocityAtStepStart = b->awakeAtStepStart ? ToGlm(b->body->getLinearVelocity()) : glm::vec3(0.0f);
    }
}

}  // namespace engine::detail
