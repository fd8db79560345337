#pragma once

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class BombDropper;

// Asset paths the rig loads.
inline constexpr const char* kBombPrefabPath = "Prefabs/Combat/Bomb";
inline constexpr const char* kAimStrokeSpritePath = "sprites/Combat/AimStroke";
inline constexpr const char* kAimTargetSpritePath = "sprites/Combat/AimTarget";
inline constexpr const char* kAimFillSpritePath = "sprites/Combat/AimFill";
inline constexpr const char* kRangeRingSpritePath = "sprites/Combat/RangeRing";

// Puts the bomb bay on the plane built in code. Under `planeRoot` (which stays level; the model
// banks below it):
//   BombDropper on the root, releasing bombs at `dropPoint`
//   "AimMarker"  (flat on the ground: SpriteRenderer with the radial fill, the aim sprites)
//     "AimFill"  (the reload disc revealed by SpriteRadialFill)
//   "BombModel"  (the bomb shown under the plane while ready)
//   "BombingArea"  (the range ring: BombingArea, flat on the ground)
//   "BombingAreaVisual"  (the ring's second visual, scaled to the range)
// A missing asset is logged and left out; the rest still works. Returns the dropper.
BombDropper& AttachBombDropper(engine::GameObject& planeRoot, engine::Transform& dropPoint);

}  // namespace game
