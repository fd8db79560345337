#include "game/Scenes/CameraRig.h"

#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/Views/World/CameraRigFollower.h"
#include "game/Views/World/CameraShakeModel.h"
#include "game/Views/World/CameraShaker.h"
#include "game/Views/World/CameraView.h"

namespace game {

namespace {

// Where the camera sits below the root: back along the root's pitched forward and a little up,
// so the root's point (the plane) shows in the lower middle of the screen with the level ahead.
constexpr float kCameraDistance = 15.0f;
constexpr float kCameraLift = 3.2f;

std::vector<CameraShakeModel> ShakeModels() {
    CameraShakeModel bomb;
    bomb.ShakeType = ShakeType::BombExplode;
    bomb.Direction = ShakeDirection::Vertical;
    bomb.Duration = 0.35f;
    bomb.Strength = 0.25f;
    bomb.Vibrato = 7;
    CameraShakeModel example;
    example.ShakeType = ShakeType::Example;
    example.Direction = ShakeDirection::BothAxes;
    example.Duration = 0.6f;
    example.Strength = 0.4f;
    example.Vibrato = 10;
    return {bomb, example};
}

}  // namespace

engine::GameObject& BuildCameraRig(engine::Transform& plane, float height, float pitchDegrees) {
    auto& rig = engine::GameObject::Create("CameraRig");
    rig.transform().SetPosition(glm::vec3(plane.position().x, 0.0f, plane.position().z));
    auto& follower = rig.AddComponent<CameraRigFollower>();
    follower.target = &plane;

    auto& root = engine::GameObject::Create("CameraRoot", &rig.transform());
    root.transform().SetLocalPosition(glm::vec3(0.0f, height, 0.0f));
    root.transform().SetLocalEulerAngles(glm::vec3(pitchDegrees, 0.0f, 0.0f));

    auto& shakerObject = engine::GameObject::Create("CameraShaker", &root.transform());
    auto& shaker = shakerObject.AddComponent<CameraShaker>();
    shaker.shakeModels = ShakeModels();

    auto& cameraObject = engine::GameObject::Create("Main Camera", &shakerObject.transform());
    // Inactive until its fields are set: the view's Awake publishes `camera` as the main camera.
    cameraObject.SetActive(false);
    cameraObject.tag = "MainCamera";
    cameraObject.transform().SetLocalPosition(glm::vec3(0.0f, kCameraLift, -kCameraDistance));
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.fieldOfView = 55.0f;
    camera.nearClipPlane = 0.5f;
    camera.farClipPlane = 400.0f;
    camera.clearFlags = engine::CameraClearFlags::Skybox;

    auto& view = cameraObject.AddComponent<CameraView>();
    view.camera = &camera;
    view.root = &root.transform();
    view.cameraShaker = &shaker;
    cameraObject.SetActive(true);
    return rig;
}

}  // namespace game
