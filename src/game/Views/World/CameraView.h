#pragma once

#include "engine/core/Object.h"
#include "ioc/View.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

namespace game {

class CameraShaker;
class PositionsHelper;
class ShakeCameraSignal;

// Publishes the level's camera: its transform and the rig's forward direction go to
// PositionsHelper, and the shaker hears ShakeCameraSignal.
class CameraView final : public ioc::View {
public:
    // Set in the template.
    engine::Handle<engine::Camera> camera;
    engine::Handle<engine::Transform> root;
    engine::Handle<CameraShaker> cameraShaker;

    // The camera of the most recently created view; null when there is none, it is gone or it
    // is inactive. Callers skip their work then.
    static engine::Camera* MainCamera();

    void Inject(ioc::Injector& injector) override;
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    static engine::Handle<engine::Camera>& mainCamera();

    PositionsHelper* positionsHelper = nullptr;
    ShakeCameraSignal* shakeCameraSignal = nullptr;
};

// Declares CameraView, CameraShaker and CameraRigFollower to engine::ComponentRegistry; safe to call more than once.
void RegisterCameraComponents();

}  // namespace game
