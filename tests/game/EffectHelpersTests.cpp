/*
 * Runs small visual components in the test engine at a fixed frame step and checks what they leave
 * behind: transforms, renderer property blocks, slider values, tweens and object lifetime.
 * Components with authored fields are mostly built on an inactive object and then activated, so
 * that enabling sees the final values. The look-at tests also need a camera reachable through a
 * camera view, while the billboard test gets its direction from a helper in the real context.
 * Rotations go through one shared comparison that ignores quaternion sign.
 */
#include <cmath>
#include <string>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "MainContextFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonPrefab.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/Utils/PositionsHelper.h"
#include "game/Views/UI/SpriteHitpointsBar.h"
#include "game/Views/World/BillboardBehaviorView.h"
#include "game/Views/World/CameraView.h"
#include "game/Views/World/EffectComponents.h"
#include "game/Views/World/LookAtCameraComponent.h"
#include "game/Views/World/SpecialEffect.h"
#include "game/Views/World/SpecialEffectsView.h"
#include "game/Views/World/SpriteRadialFill.h"
#include "support/EngineTest.h"

namespace {

// Frame counts below convert to seconds through this step: 30 frames make 0.5 s and 18 frames make
// 0.3 s.
constexpr float kDt = 1.0f / 60.0f;

using EffectHelpersTest = testsupport::EngineTest;

// Adds T to an inactive object, lets `setup` fill the authored fields, then activates it, as a
// template does.
template <class T, class Fn>
T& MakeAuthored(engine::GameObject& go, Fn setup) {
    // The object must be inactive before the component is added. Otherwise enabling would run
    // before setup, and a value drawn on enable, such as the look-at roll, would come from the
    // default fields.
    go.SetActive(false);
    auto& component = go.AddComponent<T>();
    setup(component);
    go.SetActive(true);
    return component;
}

// The camera view sits on an object of its own and only points at the camera. A test can therefore
// switch the camera object off while the view stays active.
engine::Camera& MakeMainCamera(const glm::vec3& position) {
    auto& camObject = engine::GameObject::Create("Camera");
    camObject.transform().SetPosition(position);
    auto& cam = camObject.AddComponent<engine::Camera>();
    MakeAuthored<game::CameraView>(engine::GameObject::Create("CameraView"),
                                   [&](game::CameraView& v) { v.camera = &cam; });
    return cam;
}

TEST_F(EffectHelpersTest, RadialFillSendsItsValuesToItsOwnRendererOnly) {
    auto& a = engine::GameObject::Create("A");
    auto& rendererA = a.AddComponent<engine::SpriteRenderer>();
    auto& fillA = a.AddComponent<game::SpriteRadialFill>();
    fillA.fill = 0.3f;
    fillA.clockwise = false;
    fillA.invert = true;
    fillA.centerUV = {0.25f, 0.75f};
    auto& b = engine::GameObject::Create("B");
    auto& rendererB = b.AddComponent<engine::SpriteRenderer>();
    b.AddComponent<game::SpriteRadialFill>();
    // With one material shared by both renderers, a value written to the material itself would
    // show up on both. The different results below can only come from per-renderer property
    // blocks.
    rendererB.SetSharedMaterial(rendererA.sharedMaterial());
    Tick();

    engine::MaterialPropertyBlock blockA;
    rendererA.GetPropertyBlock(blockA);
    // The fallback of -1 is none of the expected values, so a property that was never sent fails
    // the check instead of passing by accident.
    EXPECT_FLOAT_EQ(blockA.GetFloat("_Fill", -1.0f), 0.3f);
    EXPECT_FLOAT_EQ(blockA.GetFloat("_Clockwise", -1.0f), 0.0f);
    EXPECT_FLOAT_EQ(blockA.GetFloat("_Invert", -1.0f), 1.0f);
    EXPECT_FLOAT_EQ(blockA.GetFloat("_Softness", -1.0f), 0.01f);
    EXPECT_FLOAT_EQ(blockA.GetFloat("_StartAngle", -1.0f), 0.0f);
    EXPECT_EQ(blockA.GetVector("_Center"), glm::vec4(0.25f, 0.75f, 0.0f, 0.0f));

    // B's fill was left untouched, so these are the component defaults: full, clockwise, not
    // inverted and centred. A's 0.3 appearing here would mean the values leak.
    engine::MaterialPropertyBlock blockB;
    rendererB.GetPropertyBlock(blockB);
    EXPECT_FLOAT_EQ(blockB.GetFloat("_Fill", -1.0f), 1.0f);
    EXPECT_FLOAT_EQ(blockB.GetFloat("_Clockwise", -1.0f), 1.0f);
    EXPECT_FLOAT_EQ(blockB.GetFloat("_Invert", -1.0f), 0.0f);
    EXPECT_EQ(blockB.GetVector("_Center"), glm::vec4(0.5f, 0.5f, 0.0f, 0.0f));
}

void ExpectSameRotation(const glm::quat& a, const glm::quat& b) {
    // A quaternion and its negation describe the same rotation, so the dot product may be 1 or -1
    // when the two match. Taking the absolute value accepts both.
    EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, 1e-5f) << "rotations differ";
}

TEST_F(EffectHelpersTest, LookAtWithNoDeviationLooksStraightAtTheCamera) {
    MakeMainCamera({3.0f, 4.0f, 10.0f});
    auto& go = engine::GameObject::Create("Marker");
    MakeAuthored<game::LookAtCameraComponent>(go, [](auto& c) { c.maxAngleDeviation = 0.0f; });
    Tick();
    // The marker stays at the origin, so the direction to the camera is the camera position
    // normalised, about (0.27, 0.36, 0.89).
    const glm::vec3 toCamera = glm::normalize(glm::vec3(3.0f, 4.0f, 10.0f));
    EXPECT_NEAR(glm::dot(go.transform().forward(), toCamera), 1.0f, 1e-5f);
}

TEST_F(EffectHelpersTest, LookAtKeepsItsRandomRollUntilEnabledAgain) {
    auto& cam = MakeMainCamera({0.0f, 0.0f, 10.0f});
    auto& go = engine::GameObject::Create("Marker");
    auto& look = MakeAuthored<game::LookAtCameraComponent>(go, [](auto& c) { c.maxAngleDeviation = 10.0f; });
    auto& reference = engine::GameObject::Create("Reference");

    // The roll can be read before any tick because it is drawn during activation, inside
    // MakeAuthored.
    const float roll = look.choosedAngleDeviation;
    EXPECT_GE(roll, -10.0f);
    EXPECT_LE(roll, 10.0f);
    for (int aim = 0; aim < 3; ++aim) {
        cam.transform().SetPosition({static_cast<float>(aim), 1.0f, 10.0f});
        // Running a full delay's worth of frames guarantees one re-aim at the moved camera,
        // wherever the component is in its cycle.
        Tick(game::LookAtCameraComponent::OptimizationFrameCountDelay, kDt);
        // The reference rebuilds the expected pose: aim first, then roll about its own z axis. The
        // order matters because LookAt replaces the rotation and would wipe out an earlier roll.
        reference.transform().LookAt(cam.transform(), cam.transform().up());
        reference.transform().Rotate(glm::vec3(0.0f, 0.0f, roll));
        ExpectSameRotation(go.transform().rotation(), reference.transform().rotation());
        EXPECT_EQ(look.choosedAngleDeviation, roll);
    }

    // A fresh random draw may happen to equal the old one, so up to five re-enables are tried,
    // stopping at the first different roll. The range is checked on each try.
    bool changed = false;
    for (int i = 0; i < 5 && !changed; ++i) {
        go.SetActive(false);
        go.SetActive(true);
        changed = look.choosedAngleDeviation != roll;
        EXPECT_GE(look.choosedAngleDeviation, -10.0f);
        EXPECT_LE(look.choosedAngleDeviation, 10.0f);
    }
    EXPECT_TRUE(changed) << "enabling again draws a new roll";
}

TEST_F(EffectHelpersTest, LookAtReaimsOnlyEveryFifthFrame) {
    auto& cam = MakeMainCamera({0.0f, 0.0f, 10.0f});
    auto& go = engine::GameObject::Create("Marker");
    MakeAuthored<game::LookAtCameraComponent>(go, [](auto& c) { c.maxAngleDeviation = 0.0f; });
    Tick();  // aims
    const glm::quat first = go.transform().rotation();
    cam.transform().SetPosition({10.0f, 0.0f, 0.0f});
    // The loop stops one frame short of the delay, so the old aim must hold throughout even though
    // the camera has moved. The tick after the loop completes the delay and turns the marker to
    // +x.
    for (int frame = 1; frame < game::LookAtCameraComponent::OptimizationFrameCountDelay; ++frame) {
        Tick();
        ExpectSameRotation(go.transform().rotation(), first);
    }
    Tick();
    EXPECT_NEAR(glm::dot(go.transform().forward(), glm::vec3(1.0f, 0.0f, 0.0f)), 1.0f, 1e-5f);
}

TEST_F(EffectHelpersTest, LookAtWithNoCameraKeepsItsOrientation) {
    auto& go = engine::GameObject::Create("Marker");
    // Starting from a 30 degree turn rather than identity makes a reset to the default rotation
    // show up as a failure.
    go.transform().SetEulerAngles({0.0f, 30.0f, 0.0f});
    const glm::quat before = go.transform().rotation();
    MakeAuthored<game::LookAtCameraComponent>(go, [](auto& c) { c.maxAngleDeviation = 10.0f; });
    Tick(12, kDt);
    ExpectSameRotation(go.transform().rotation(), before);

    // A camera that is switched off counts as none.
    auto& cam = MakeMainCamera({0.0f, 0.0f, 10.0f});
    cam.gameObject().SetActive(false);
    Tick(12, kDt);
    ExpectSameRotation(go.transform().rotation(), before);
}

TEST_F(EffectHelpersTest, SpecialEffectDiesAfterItsKillTimeOfGameTime) {
    auto& go = engine::GameObject::Create("Effect");
    MakeAuthored<game::SpecialEffect>(go, [](auto& e) { e.killTime = 0.5f; });
    // The handle turns false once the object is destroyed, so it can be tested after the effect is
    // gone, when the plain reference would dangle.
    engine::Handle<engine::GameObject> effect(go);
    engine::Time::SetTimeScale(0.0f);
    // These 120 frames are 2 s of unscaled time, four times the kill time, yet the effect must
    // survive because the time scale is zero.
    Tick(120, kDt);
    EXPECT_TRUE(effect) << "paused game time does not count";
    engine::Time::SetTimeScale(1.0f);
    // After 28 frames about 0.467 s of game time has passed, below 0.5. Four more give about 0.533
    // s, so the limit is crossed with a margin of two frames on either side.
    Tick(28, kDt);
    EXPECT_TRUE(effect);
    Tick(4, kDt);
    EXPECT_FALSE(effect);
}

TEST_F(EffectHelpersTest, ShootEffectCreatesTheTemplateUnderTheViewAtThePosition) {
    auto prefab = engine::JsonPrefab::Parse(R"({"name": "Puff"})", "puff.json", "Puff");
    ASSERT_TRUE(prefab);
    auto& viewObject = engine::GameObject::Create("Effects");
    // The parent is turned by 45 degrees so that an effect inheriting its rotation would fail the
    // identity check at the end.
    viewObject.transform().SetEulerAngles({0.0f, 45.0f, 0.0f});
    auto& view = viewObject.AddComponent<game::SpecialEffectsView>();
    // With no entry for the type the call returns null instead of creating anything.
    EXPECT_EQ(view.ShootEffect(game::SpecialEffectType::Default, {1.0f, 2.0f, 3.0f}), nullptr);

    view.specialEffects.push_back({game::SpecialEffectType::Default, prefab});
    engine::GameObject* effect = view.ShootEffect(game::SpecialEffectType::Default, {1.0f, 2.0f, 3.0f});
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->transform().parent(), &viewObject.transform());
    const glm::vec3 p = effect->transform().position();
    EXPECT_NEAR(p.x, 1.0f, 1e-5f);
    EXPECT_NEAR(p.y, 2.0f, 1e-5f);
    EXPECT_NEAR(p.z, 3.0f, 1e-5f);
    ExpectSameRotation(effect->transform().rotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

// Builds a bar whose slider is on the same object and whose fill image is a child. The gradient
// runs from opaque red at 0 to half-transparent green at 1, so both colour and alpha reveal which
// end was sampled.
class HitpointsBarTest : public EffectHelpersTest {
protected:
    HitpointsBarTest() {
        auto& barObject = engine::GameObject::Create<engine::RectTransform>("Bar");
        bar = &barObject.AddComponent<game::SpriteHitpointsBar>();
        bar->slider = &barObject.AddComponent<engine::Slider>();
        auto& fill = engine::GameObject::Create<engine::RectTransform>("Fill", &barObject.transform());
        bar->progressImage = &fill.AddComponent<engine::Image>();
        bar->stagesGradient.SetKeys(
            {{glm::vec3(1.0f, 0.0f, 0.0f), 0.0f}, {glm::vec3(0.0f, 1.0f, 0.0f), 1.0f}},
            {{1.0f, 0.0f}, {0.5f, 1.0f}});
        bar->animationStrength = 2.0f;
        bar->animationDuration = 0.3f;
    }
    game::SpriteHitpointsBar* bar = nullptr;
};

TEST_F(HitpointsBarTest, ProgressAboveOneShowsAFullBarInTheEndColourWithoutAnimation) {
    // Progress of 1.5 is clamped to 1 before it reaches the slider and the gradient.
    bar->SetProgress(1.5f, false);
    EXPECT_FLOAT_EQ(bar->slider->value(), 1.0f);
    EXPECT_EQ(bar->progressImage->color, glm::vec4(0.0f, 1.0f, 0.0f, 0.5f));
    EXPECT_FALSE(engine::Tweens::IsTweening(&bar->transform()));
    Tick(3, kDt);
    EXPECT_EQ(bar->transform().localScale(), glm::vec3(1.0f));
}

TEST_F(HitpointsBarTest, AnimatedProgressPunchesFromRestAndDiesWithTheBar) {
    // Progress of -0.5 is clamped to 0, which gives the red end, and the punch still plays.
    bar->SetProgress(-0.5f, true);
    EXPECT_FLOAT_EQ(bar->slider->value(), 0.0f);
    EXPECT_EQ(bar->progressImage->color, glm::vec4(1.0f, 0.0f, 0.0f, 1.0f));
    // Four frames are about 0.067 s, well inside the 0.3 s punch, so the scale is away from rest.
    Tick(4, kDt);
    EXPECT_NE(bar->transform().localScale(), glm::vec3(1.0f));
    // A second punch starts from the rest scale, not from the swollen one.
    bar->SetProgress(0.5f, true);
    EXPECT_EQ(bar->transform().localScale(), glm::vec3(1.0f));
    // Forty frames are about 0.67 s, past the end of the punch, so the scale must have settled
    // back at 1.
    Tick(40, kDt);
    EXPECT_NEAR(bar->transform().localScale().x, 1.0f, 1e-5f);

    bar->SetProgress(0.5f, true);
    Tick(2, kDt);
    // The address is saved because the bar cannot be dereferenced after destruction. It serves
    // only as the key under which tweens are looked up.
    const void* barTransform = &bar->transform();
    EXPECT_TRUE(engine::Tweens::IsTweening(barTransform));
    engine::Destroy(bar->gameObject());
    Tick(3, kDt);
    EXPECT_FALSE(engine::Tweens::IsTweening(barTransform));
}

// ---- Billboard through the real context ----

using BillboardTest = contexttest::MainContextTest;

TEST_F(BillboardTest, FacesAlongTheCameraForwardEveryFrame) {
    auto& go = engine::GameObject::Create("Billboard");
    auto& view = go.AddComponent<game::BillboardBehaviorView>();
    // The view must have registered with the context on being added, otherwise the ticks below
    // would prove nothing about it.
    ASSERT_TRUE(view.registered());
    auto& positions = Get<game::PositionsHelper>();
    positions.RefreshCamera(glm::vec3(1.0f, 0.0f, 0.0f));
    Tick();
    EXPECT_NEAR(glm::dot(go.transform().forward(), glm::vec3(1.0f, 0.0f, 0.0f)), 1.0f, 1e-5f);
    // One tick is enough to follow the new direction, unlike the look-at component with its frame
    // delay. The billboard copies the camera's forward and does not turn towards the camera's
    // position.
    positions.RefreshCamera(glm::normalize(glm::vec3(0.0f, -1.0f, 1.0f)));
    Tick();
    EXPECT_NEAR(glm::dot(go.transform().forward(), glm::normalize(glm::vec3(0.0f, -1.0f, 1.0f))), 1.0f,
                1e-5f);
}

}  // namespace
