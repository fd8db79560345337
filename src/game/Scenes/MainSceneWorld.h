#pragma once

namespace engine {
class GameObject;
class MeshRenderer;
}  // namespace engine

namespace game {

// The pieces of the main scene's world, each built where the scene builder calls it.

// The sun (a warm directional light with shadows, from high on one side) and the scene-wide
// ambient light, sky and fog: the far ground melts into the sky.
void BuildSunAndSky();

// "Ground": a flat 400 × 400 box on layer "Ground" whose top face is y = 0, with a collider, and a
// renderer that receives shadows and, from the level builder, the level's material.
engine::MeshRenderer& BuildGround();

}  // namespace game
