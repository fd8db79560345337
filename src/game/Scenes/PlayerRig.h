#pragma once

namespace engine {
class GameObject;
}

namespace game {

class BalanceConfig;

// The plane, built in code:
//   "Player"  (PlayerView, kinematic Rigidbody, BoxCollider on layer "Player", CollisionsSender)
//     "PlaneTransform"  (local height 5; missiles aim at it, model changes raise it)
//       "FakeToRotate"   (holds the bank)
//       "PlaneToRotate"  (local rotation (90, 0, 0))
//         the model of `planeLevel` (local rotation (-90, 0, 0)), with the bomb dropper's drop point
//       "DamageSmoke", "DamageFire"  (damage effects, inactive)
//   plus the bomb dropper with its aim marker and range ring.
// The root is activated last, so the view registers with every reference set. The caller hands
// the camera rig's root to PlayerView::cameraRoot (the rig follows the returned root).
engine::GameObject& BuildPlayer(const BalanceConfig& balance, int planeLevel = 0);

}  // namespace game
