#pragma once

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

// The game camera's rig, outside the plane's hierarchy so that a plane that is deactivated never
// blanks the view:
//   "CameraRig"  (CameraRigFollower: the plane's X, Z and smoothed heading)
//     "CameraRoot"  (the plane's model changes raise and tilt it: height `height`, pitch `pitchDegrees`)
//       "CameraShaker"  (CameraShaker with the shake descriptions)
//         "Main Camera"  (Camera, tag "MainCamera", CameraView)
// `plane` is the plane's root transform. Returns the rig's root object.
engine::GameObject& BuildCameraRig(engine::Transform& plane, float height, float pitchDegrees);

}  // namespace game
