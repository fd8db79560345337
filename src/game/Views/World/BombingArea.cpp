/*
 * Resets the ring's rotation and sizes both visuals from the current range in every late update.
 */
#include "game/Views/World/BombingArea.h"

#include <glm/vec3.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/Managers/StatsHelper.h"

namespace game {

void BombingArea::Awake() {
    startRotation = transform().rotation();
}

void BombingArea::LateUpdate() {
    // Comes before the stats check, so the ring holds its rotation without stats too.
    transform().SetRotation(startRotation);
    const StatsHelper* source = stats ? stats : StatsHelper::Instance;
    if (!source) return;
    const float range = source->GetRangeOfBombingArea();
    // A range of 10 with a difference of 1 gives 9.
    transform().SetLocalScale(glm::vec3(range - radiusDifference));
    if (engine::Transform* visual = bombDropperVisual.Get()) visual->SetLocalScale(glm::vec3(range));
}

}  // namespace game
