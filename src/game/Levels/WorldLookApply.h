#pragma once

#include "game/Configs/WorldLook.h"

namespace engine {
class Light;
class Transform;
}  // namespace engine

namespace game {

// Gives the sun, the sky, the fog and the ground the world's look and size. Either object may be
// null (then only the rest changes).
void ApplyWorldLook(const WorldLook& look, engine::Light* sun, engine::Transform* ground);

}  // namespace game
