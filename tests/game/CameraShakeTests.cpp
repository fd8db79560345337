/*
 * Drives the camera shaker through frames of fixed length and checks that it moves while shaking
 * and returns to its rest position. Shake picks a model by type, stops and rewinds the running
 * tween, then starts a new one. Offset, the curve behind the vibrating movement, is tested without
 * any scene. Further tests read shake models from JSON templates, both valid and broken. The last
 * group runs CameraView inside the main context, where a dispatched signal reaches the shaker and
 * the view publishes the camera's transform and direction.
 */
#include <cmath>
#include <string>
#include <typeindex>
#include <vector>

#include <gtest/gtest.h>

#include "MainContextFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonPrefab.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/Core/Signals.h"
#include "game/Utils/PositionsHelper.h"
#include "game/Views/World/BillboardBehaviorMediator.h"
#include "game/Views/World/BillboardBehaviorView.h"
#include "game/Views/World/CameraMediator.h"
#include "game/Views/World/CameraShaker.h"
#include "game/Views/World/CameraView.h"
#include "game/Views/World/SpecialEffectsMediator.h"
#include "game/Views/World/SpecialEffectsView.h"
#include "ioc/Context.h"
#include "ioc/MediationBinder.h"
#include "support/EngineTest.h"

namespace {

using game::CameraShakeModel;
using game::CameraShaker;
using game::ShakeDirection;
using game::ShakeType;

constexpr float kDt = 1.0f / 60.0f;
// Three different values, none of them zero, so that a shaker sent back to the origin, or with its
// axes mixed up, does not pass for one at rest.
const glm::vec3 kRest{1.0f, 2.0f, 3.0f};

class CameraShakeTest : public testsupport::EngineTest {
protected:
    // The object is moved to kRest before the component is added and before any shake starts, so
    // kRest is the position each shake has to return to.
    CameraShaker& MakeShaker(std::vector<CameraShakeModel> models) {
        auto& go = engine::GameObject::Create("Shaker");
        go.transform().SetLocalPosition(kRest);
        auto& shaker = go.AddComponent<CameraShaker>();
        shaker.shakeModels = std::move(models);
        return shaker;
    }
    // Type comes first here but second in CameraShakeModel's own field order, so the initializer
    // below swaps the two.
    static CameraShakeModel Model(ShakeType type, ShakeDirection direction, float duration,
                                  float strength = 0.5f, int vibrato = 4) {
        return CameraShakeModel{direction, type, duration, strength, vibrato};
    }
};

// Compares each axis to within float rounding. A shake that left even a small offset behind would
// fail, and such offsets would add up over repeated shakes.
void ExpectAtRest(const CameraShaker& shaker) {
    const glm::vec3 p = shaker.transform().localPosition();
    EXPECT_FLOAT_EQ(p.x, kRest.x);
    EXPECT_FLOAT_EQ(p.y, kRest.y);
    EXPECT_FLOAT_EQ(p.z, kRest.z);
}

TEST_F(CameraShakeTest, TwoShakesATenthApartNeverDriftFromRest) {
    auto& shaker = MakeShaker({Model(ShakeType::BombExplode, ShakeDirection::Vertical, 0.5f)});
    shaker.Shake(ShakeType::BombExplode);
    // Six frames are 0.1 s, a fifth of the 0.5 s shake. With vibrato 4 the curve first returns to
    // zero at a quarter, so the shaker is still out on its first swing.
    Tick(6, kDt);
    ASSERT_GT(std::abs(shaker.transform().localPosition().y - kRest.y), 0.01f)
        << "the first shake should be moving";
    // Keeps a handle to the first tween, because the next Shake replaces the one held in
    // shakeTween.
    const engine::Tween first = shaker.shakeTween;

    shaker.Shake(ShakeType::BombExplode);
    // No frame has passed since the second call, so Shake itself must have put the object back. If
    // it started from the displaced point instead, that point would become the new rest and the
    // camera would creep away.
    ExpectAtRest(shaker);
    EXPECT_FALSE(first.IsActive()) << "the replaced shake is gone";
    EXPECT_TRUE(shaker.shakeTween.IsActive());
    float largest = 0.0f;
    // Forty frames are about 0.67 s, longer than the 0.5 s shake, so the loop sees the whole
    // movement and its end. The largest distance from rest may not exceed the strength of 0.5.
    for (int i = 0; i < 40; ++i) {
        Tick(1, kDt);
        largest = std::max(largest, std::abs(shaker.transform().localPosition().y - kRest.y));
    }
    EXPECT_LE(largest, 0.5f);
    ExpectAtRest(shaker);
    EXPECT_FALSE(shaker.shakeTween.IsActive());
}

// The same rule for the Old direction: the replaced shake is rewound before the new one starts.
// The whole vector is measured here, not one axis.
TEST_F(CameraShakeTest, ASecondOldShakeRewindsTheFirstToRest) {
    auto& shaker = MakeShaker({Model(ShakeType::BombExplode, ShakeDirection::Old, 0.5f, 0.5f, 10)});
    shaker.Shake(ShakeType::BombExplode);
    Tick(6, kDt);
    ASSERT_GT(glm::length(shaker.transform().localPosition() - kRest), 1e-4f);
    shaker.Shake(ShakeType::BombExplode);
    ExpectAtRest(shaker);
    Tick(40, kDt);
    ExpectAtRest(shaker);
}

// Offset takes progress from 0 to 1, then strength and vibrato. It needs no object, so this is a
// plain TEST without the engine fixture. Vibrato 4 splits the time into four swings, with zeros at
// 0, 0.25, 0.5, 0.75 and 1.
TEST(CameraShakeOffset, VibratoFourCrossesZeroAtQuartersAndSwingsMostInTheFirst) {
    for (float c : {0.0f, 0.25f, 0.5f, 0.75f, 1.0f})
        EXPECT_NEAR(CameraShaker::Offset(c, 0.5f, 4), 0.0f, 1e-6f) << c;
    float largest = 0.0f;
    float largestAt = -1.0f;
    // Samples the curve at 1001 points to find its highest peak and where it lies.
    for (int i = 0; i <= 1000; ++i) {
        const float c = static_cast<float>(i) / 1000.0f;
        const float o = std::abs(CameraShaker::Offset(c, 0.5f, 4));
        if (o > largest) {
            largest = o;
            largestAt = c;
        }
    }
    // The peak falling in the first quarter shows that later swings are weaker. It also stays
    // below the strength of 0.5, so strength is a bound that is not reached.
    EXPECT_LT(largestAt, 0.25f);
    EXPECT_LT(largest, 0.5f);
    // Sign flips between the quarters: a sine, not a bounce.
    EXPECT_GT(CameraShaker::Offset(0.125f, 0.5f, 4), 0.0f);
    // 0.125 and 0.375 are the middles of the first and second quarters, where the curve is well
    // away from its zeros.
    EXPECT_LT(CameraShaker::Offset(0.375f, 0.5f, 4), 0.0f);
}

// A direction with the axes it must move. The name becomes the test's suffix, so it has to be
// unique and made of letters, digits or underscores.
struct AxisCase {
    const char* name;
    ShakeDirection direction;
    bool movesX;
    bool movesY;
};

class CameraShakeAxisTest : public CameraShakeTest, public ::testing::WithParamInterface<AxisCase> {};

TEST_P(CameraShakeAxisTest, MovesOnlyItsAxesAndEndsAtRest) {
    const AxisCase& c = GetParam();
    auto& shaker = MakeShaker({Model(ShakeType::BombExplode, c.direction, 0.4f)});
    shaker.Shake(ShakeType::BombExplode);
    // Four frames are about 0.067 s, a sixth of the 0.4 s shake, which lies inside the first
    // swing. An axis that is meant to move is therefore clearly off rest.
    Tick(4, kDt);
    const glm::vec3 d = shaker.transform().localPosition() - kRest;
    // Comparing the two bools checks both ways: a listed axis must have moved, and an unlisted one
    // must have stayed.
    EXPECT_EQ(std::abs(d.x) > 1e-4f, c.movesX);
    EXPECT_EQ(std::abs(d.y) > 1e-4f, c.movesY);
    EXPECT_FLOAT_EQ(d.z, 0.0f);
    // With both axes on, x and y get the same offset, so the camera swings along a diagonal.
    if (c.movesX && c.movesY) {
        EXPECT_FLOAT_EQ(d.x, d.y);
    }
    Tick(40, kDt);
    ExpectAtRest(shaker);
}

INSTANTIATE_TEST_SUITE_P(Directions, CameraShakeAxisTest,
                         ::testing::Values(AxisCase{"Vertical", ShakeDirection::Vertical, false, true},
                                           AxisCase{"Horizontal", ShakeDirection::Horizontal, true, false},
                                           AxisCase{"BothAxes", ShakeDirection::BothAxes, true, true}),
                         [](const auto& param) { return std::string(param.param.name); });

// Five frames are about 0.083 s of the 0.3 s shake, so it is still running. Thirty more take it
// past the end, where it must be at rest and its tween gone.
TEST_F(CameraShakeTest, OldShakeMovesAndComesBackToRest) {
    auto& shaker = MakeShaker({Model(ShakeType::BombExplode, ShakeDirection::Old, 0.3f, 0.5f, 10)});
    shaker.Shake(ShakeType::BombExplode);
    Tick(5, kDt);
    EXPECT_GT(glm::length(shaker.transform().localPosition() - kRest), 1e-4f);
    Tick(30, kDt);
    ExpectAtRest(shaker);
    EXPECT_FALSE(shaker.shakeTween.IsActive()) << "killed when complete";
}

// The list holds no model for Example, so Shake must leave the tween unset and the object where it
// is.
TEST_F(CameraShakeTest, ATypeWithNoModelDoesNothing) {
    auto& shaker = MakeShaker({Model(ShakeType::BombExplode, ShakeDirection::Vertical, 0.5f)});
    shaker.Shake(ShakeType::Example);
    EXPECT_FALSE(shaker.shakeTween.IsActive());
    Tick(10, kDt);
    ExpectAtRest(shaker);
}

// The zero duration model still counts as a match, so it ends the running shake and rewinds it. No
// tween follows, which makes such a model a way to stop shaking.
TEST_F(CameraShakeTest, ZeroDurationStopsTheRunningShakeRewoundAndStartsNone) {
    auto& shaker = MakeShaker({Model(ShakeType::BombExplode, ShakeDirection::Vertical, 0.5f),
                               Model(ShakeType::Example, ShakeDirection::Vertical, 0.0f)});
    shaker.Shake(ShakeType::BombExplode);
    Tick(6, kDt);
    shaker.Shake(ShakeType::Example);
    ExpectAtRest(shaker);
    EXPECT_FALSE(shaker.shakeTween.IsActive());
    Tick(10, kDt);
    ExpectAtRest(shaker);
}

// Both models have the same type and differ in direction. Movement on x with y at rest shows that
// the earlier entry was used, so the order of the list matters.
TEST_F(CameraShakeTest, TheFirstModelOfATypeIsTaken) {
    auto& shaker = MakeShaker({Model(ShakeType::BombExplode, ShakeDirection::Horizontal, 0.5f),
                               Model(ShakeType::BombExplode, ShakeDirection::Vertical, 0.5f)});
    shaker.Shake(ShakeType::BombExplode);
    Tick(4, kDt);
    EXPECT_FLOAT_EQ(shaker.transform().localPosition().y, kRest.y);
    EXPECT_NE(shaker.transform().localPosition().x, kRest.x);
}

TEST_F(CameraShakeTest, AShakeDiesWithItsObject) {
    auto& shaker = MakeShaker({Model(ShakeType::BombExplode, ShakeDirection::Vertical, 0.5f)});
    shaker.Shake(ShakeType::BombExplode);
    Tick(2, kDt);
    // The tween handle is copied out before the object is destroyed, since the shaker may not be
    // read afterwards.
    const engine::Tween tween = shaker.shakeTween;
    engine::Destroy(shaker.gameObject());
    // These frames let the destruction take effect. A tween still alive after them would go on
    // writing to a transform that is gone.
    Tick(3, kDt);
    EXPECT_FALSE(tween.IsActive());
}

// Enum fields may be given by name or by number: the second model's Direction of 3 must read as
// Old.
TEST_F(CameraShakeTest, ShakeModelsReadFromATemplate) {
    // The component types are registered before parsing, because the template refers to
    // CameraShaker by name.
    game::RegisterCameraComponents();
    auto prefab = engine::JsonPrefab::Parse(R"({"components": [{"type": "CameraShaker", "shakeModels": [
        {"Direction": "BothAxes", "ShakeType": "BombExplode", "Duration": 0.4, "Strength": 0.25, "Vibrato": 6},
        {"Direction": 3, "ShakeType": "Example", "Duration": 1, "Strength": 2, "Vibrato": 10}]}]})",
                                            "shake.json");
    // The error list is checked before its first entry is read, as indexing an empty vector is
    // undefined.
    ASSERT_TRUE(prefab) << (log().errors().empty() ? "" : log().errors()[0]);
    auto& go = prefab->Build(nullptr);
    auto* shaker = go.GetComponent<CameraShaker>();
    ASSERT_NE(shaker, nullptr);
    ASSERT_EQ(shaker->shakeModels.size(), 2u);
    EXPECT_EQ(shaker->shakeModels[0].Direction, ShakeDirection::BothAxes);
    EXPECT_EQ(shaker->shakeModels[0].ShakeType, ShakeType::BombExplode);
    EXPECT_FLOAT_EQ(shaker->shakeModels[0].Duration, 0.4f);
    EXPECT_FLOAT_EQ(shaker->shakeModels[0].Strength, 0.25f);
    EXPECT_EQ(shaker->shakeModels[0].Vibrato, 6);
    EXPECT_EQ(shaker->shakeModels[1].Direction, ShakeDirection::Old);
}

// `model` is the JSON text placed in the list, and `error` is what must follow that entry's path
// in the message.
struct BadModelCase {
    const char* name;
    const char* model;
    const char* error;
};

class CameraShakeTemplateErrorTest : public testsupport::EngineTest,
                                     public ::testing::WithParamInterface<BadModelCase> {};

TEST_P(CameraShakeTemplateErrorTest, BadValueNamesItsPath) {
    game::RegisterCameraComponents();
    // The empty object in front is a valid model, so the bad one sits at index 1. A message that
    // always named index 0 would fail.
    const std::string text = std::string(R"({"components": [{"type": "CameraShaker", "shakeModels": [{}, )") +
                             GetParam().model + "]}]}";
    EXPECT_FALSE(engine::JsonPrefab::Parse(text, "shake.json"));
    ASSERT_FALSE(log().errors().empty());
    // Path and error are joined before the search. For the bare 3 that gives "shake.json:
    // /components/0/shakeModels/1: expected an object", with no field name because the entry
    // itself is wrong.
    EXPECT_NE(
        log().errors()[0].find(std::string("shake.json: /components/0/shakeModels/1") + GetParam().error),
        std::string::npos)
        << log().errors()[0];
}

INSTANTIATE_TEST_SUITE_P(Cases, CameraShakeTemplateErrorTest,
                         ::testing::Values(BadModelCase{"VibratoText", R"({"Vibrato": "x"})",
                                                        "/Vibrato: expected an integer"},
                                           BadModelCase{"UnknownDirection", R"({"Direction": "Diagonal"})",
                                                        "/Direction: unknown value 'Diagonal'"},
                                           BadModelCase{"NotAnObject", "3", ": expected an object"}),
                         [](const auto& param) { return std::string(param.param.name); });

// ---- CameraView in the real context ----

class CameraViewTest : public contexttest::MainContextTest {
protected:
    // Camera, shaker and view are three siblings under the rig, so shaking one does not move the
    // others in this setup.
    CameraViewTest() {
        game::RegisterCameraComponents();
        auto& rigObject = engine::GameObject::Create("Rig");
        rig = &rigObject.transform();
        auto& camObject = engine::GameObject::Create("Camera", rig);
        cameraComponent = &camObject.AddComponent<engine::Camera>();
        auto& shakerObject = engine::GameObject::Create("Shaker", rig);
        shaker = &shakerObject.AddComponent<CameraShaker>();
        shaker->shakeModels = {
            CameraShakeModel{ShakeDirection::Vertical, ShakeType::BombExplode, 0.5f, 0.5f, 4}};
        auto& viewObject = engine::GameObject::Create("CameraView", rig);
        // The object is off while the view's fields are filled, so that the view first becomes
        // active with its camera, root and shaker already in place.
        viewObject.SetActive(false);
        view = &viewObject.AddComponent<game::CameraView>();
        view->camera = cameraComponent;
        view->root = rig;
        view->cameraShaker = shaker;
        viewObject.SetActive(true);
    }

    engine::Transform* rig = nullptr;
    engine::Camera* cameraComponent = nullptr;
    CameraShaker* shaker = nullptr;
    game::CameraView* view = nullptr;
};

// MainCamera answers before the first tick, but the values in PositionsHelper are read after a
// tick because they are published per frame.
TEST_F(CameraViewTest, PublishesTheCameraAndTheRigForwardEveryFrame) {
    EXPECT_EQ(game::CameraView::MainCamera(), cameraComponent);
    Tick();
    auto& positions = Get<game::PositionsHelper>();
    // The published transform is the view's own, not that of the object holding the Camera
    // component.
    EXPECT_EQ(positions.CameraTransform.Get(), &view->transform());
    // A quarter turn swaps the x and z parts of the forward direction, so a value left over from
    // the first frame would not match.
    rig->SetEulerAngles({0.0f, 90.0f, 0.0f});
    Tick();
    const glm::vec3 forward = rig->forward();
    EXPECT_NEAR(positions.CameraForward.x, forward.x, 1e-5f);
    EXPECT_NEAR(positions.CameraForward.z, forward.z, 1e-5f);
}

TEST_F(CameraViewTest, ShakeSignalShakesTheShakerAndADestroyedShakerIsSkipped) {
    Tick();
    Get<game::ShakeCameraSignal>().Dispatch(ShakeType::BombExplode);
    EXPECT_TRUE(shaker->shakeTween.IsActive());
    // The second dispatch has no expectation after it: the test passes if the signal is handled
    // without touching the destroyed shaker.
    engine::Destroy(shaker->gameObject());
    Tick();
    Get<game::ShakeCameraSignal>().Dispatch(ShakeType::BombExplode);
    Tick();
}

// Switching the camera off or on shows at once, with no tick between. For destruction a tick is
// run first so that it takes effect.
TEST_F(CameraViewTest, NoMainCameraWhenItIsInactiveOrGone) {
    cameraComponent->gameObject().SetActive(false);
    EXPECT_EQ(game::CameraView::MainCamera(), nullptr);
    cameraComponent->gameObject().SetActive(true);
    EXPECT_EQ(game::CameraView::MainCamera(), cameraComponent);
    engine::Destroy(cameraComponent->gameObject());
    Tick();
    EXPECT_EQ(game::CameraView::MainCamera(), nullptr);
}

TEST_F(CameraViewTest, TheContextBindsTheCameraAndEffectViewsToTheirMediators) {
    ASSERT_NE(view->context(), nullptr);
    EXPECT_TRUE(view->registered());
    const ioc::MediationBinder& binder = view->context()->mediationBinder();
    // The types are held as type_index so that one loop can compare them. Each view must have
    // exactly this mediator.
    const std::vector<std::pair<std::type_index, std::type_index>> expected = {
        {typeid(game::BillboardBehaviorView), typeid(game::BillboardBehaviorMediator)},
        {typeid(game::CameraView), typeid(game::CameraMediator)},
        {typeid(game::SpecialEffectsView), typeid(game::SpecialEffectsMediator)},
    };
    for (const auto& [viewType, mediatorType] : expected) {
        const auto factories = binder.FactoriesFor(viewType);
        // An assertion rather than an expectation, because the next line reads the first factory.
        // A second binding for the same view would also fail here.
        ASSERT_EQ(factories.size(), 1u) << viewType.name();
        EXPECT_EQ(factories[0].type, mediatorType) << viewType.name();
    }
}

}  // namespace
