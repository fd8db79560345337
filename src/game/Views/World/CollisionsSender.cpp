/*
 * Hands each collision that starts to the listeners of its own signal.
 */
#include "game/Views/World/CollisionsSender.h"

#include "engine/physics/Collision.h"

namespace game {

void CollisionsSender::OnCollisionEnter(const engine::Collision& collision) {
    collisionSignal.Dispatch(collision);
}

}  // namespace game
