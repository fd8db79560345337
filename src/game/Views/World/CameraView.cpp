/*
 * Connects the level's camera to the rest of the game and declares the camera components. Awake
 * publishes the camera in a static handle shared by all views. Start then passes on the transform
 * and subscribes the shaker, using what Inject has supplied, and Update sends the root's forward
 * direction each frame. Bombs reach the shaker through the signal, without knowing about the
 * camera.
 */
#include "game/Views/World/CameraView.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/tween/CurveJson.h"
#include "game/Core/Signals.h"
#include "game/Utils/PositionsHelper.h"
#include "game/Views/World/CameraRigFollower.h"
#include "game/Views/World/CameraShaker.h"
#include "ioc/Injector.h"

namespace engine {

// A shake description in a template reads with the same reader as in a configuration file.
template <>
struct FieldCodec<game::CameraShakeModel> : detail::PlainCodec<game::CameraShakeModel> {
    // This specialization must stand before the registration of shakeModels below, because C++
    // requires it to be declared before its first use.
    static bool Parse(const TemplateValue& v, game::CameraShakeModel& out, FieldParseContext& ctx) {
        return detail::ReadTemplateThroughJson(v, out, ctx);
    }
};

}  // namespace engine

namespace game {

void RegisterCameraComponents() {
    engine::ComponentRegistry::Register<CameraShaker>("CameraShaker")
        .Field("shakeModels", &CameraShaker::shakeModels);
    engine::ComponentRegistry::Register<CameraView>("CameraView")
        .Field("camera", &CameraView::camera)
        .Field("root", &CameraView::root)
        .Field("cameraShaker", &CameraView::cameraShaker);
    engine::ComponentRegistry::Register<CameraRigFollower>("CameraRigFollower")
        .Field("target", &CameraRigFollower::target)
        .Field("headingSharpness", &CameraRigFollower::headingSharpness);
}

// A function-local static is built on first use, so it does not depend on the order in which
// source files are initialised.
engine::Handle<engine::Camera>& CameraView::mainCamera() {
    static engine::Handle<engine::Camera> main;
    return main;
}

engine::Camera* CameraView::MainCamera() {
    engine::Camera* cam = mainCamera().Get();
    // The handle alone is not enough: a camera may still resolve while it is being destroyed or
    // while its object is inactive.
    if (!cam || cam->IsDestroying() || !cam->gameObject().activeInHierarchy()) return nullptr;
    return cam;
}

void CameraView::Inject(ioc::Injector& injector) {
    positionsHelper = injector.GetPtr<PositionsHelper>();
    shakeCameraSignal = injector.GetPtr<ShakeCameraSignal>();
}

void CameraView::Awake() {
    // The newest view overwrites the handle, and nothing restores the earlier camera when that
    // view goes.
    mainCamera() = camera;
    ioc::View::Awake();
}

void CameraView::Start() {
    // The transform is this object's own, while the direction sent in Update comes from `root`,
    // which may be another object.
    if (positionsHelper) positionsHelper->SetCameraTransform(&transform());
    // Without a signal or a shaker nothing is subscribed, and the rest of the view still works.
    // The listener captures the shaker's handle and not `this`, so it does not rely on the view
    // being alive.
    if (shakeCameraSignal && cameraShaker) {
        // Held by handle: a shaker destroyed before the context simply stops shaking.
        (void)shakeCameraSignal->AddListener([shaker = cameraShaker](ShakeType type) {
            if (shaker) shaker->Shake(type);
        });
    }
}

void CameraView::Update() {
    // Sent anew each frame because the root can turn; without a root the helper gets no update.
    if (positionsHelper && root) positionsHelper->RefreshCamera(root->forward());
}

}  // namespace game
