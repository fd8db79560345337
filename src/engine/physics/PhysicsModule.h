#pragma once

namespace engine {

// Declares Rigidbody, BoxCollider, SphereCollider and CapsuleCollider to the component registry,
// so object templates carry bodies and colliders and copies keep them:
//
//   { "type": "Rigidbody", "mass": 2, "isKinematic": true, "useGravity": true, "drag": 0,
//     "angularDrag": 0.05, "constraints": ["FreezePositionY", "FreezeRotation"] }
//   { "type": "BoxCollider", "center": [0, 0.5, 0], "size": [1, 1, 1], "isTrigger": false }
//   { "type": "SphereCollider", "center": [0, 0, 0], "radius": 0.5 }
//   { "type": "CapsuleCollider", "radius": 0.5, "height": 2, "direction": "Y" }
//
// Masses must be above 0; drags, sizes, radii and heights may not be negative. "constraints" is a
// list of RigidbodyConstraints names (one name alone is taken too). Every component also takes
// "enabled". Safe to call again.
void RegisterPhysicsComponents();

}  // namespace engine
