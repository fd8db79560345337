#pragma once

#include "game/Configs/WorldLook.h"

namespace engine {
class GameObject;
class Light;
class MeshRenderer;
}  // namespace engine

namespace game {

// The pieces of the main scene's world, each built where the scene builder calls it.

// "Directional Light", the sun (with shadows), and the scene-wide ambient light, sky and fog of
// `look`: the far ground melts into the sky.
engine::Light& BuildSunAndSky(const WorldLook& look = {});

// "Ground": a flat square box of half side `halfExtent` on layer "Ground" whose top face is y = 0,
// with a collider, and a renderer that receives shadows and, from the level builder, the level's
// material.
engine::MeshRenderer& BuildGround(float halfExtent = kGroundHalfExtent);

}  // namespace game
