/*
 * Destroys its own object once a countdown begun in Start runs out.
 */
#include "game/Views/World/SpecialEffect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"

namespace game {

void SpecialEffect::Start() {
    timeToDie = killTime;
}

void SpecialEffect::Update() {
    timeToDie -= engine::Time::deltaTime();
    // The IsDestroying check avoids a second Destroy on an object already going away.
    if (timeToDie <= 0.0f && !gameObject().IsDestroying()) engine::Destroy(gameObject());
}

}  // namespace game
