/*
 * Flies the player's plane through simulated frames and checks steering, speed, field bounds,
 * bombs and damage. Steering comes in as drags handed to the view or as keys submitted to the
 * input system, and ends up in currentDragX; the following frames turn that into a bank and the
 * bank into a change of heading. Outside the field SteerBackIntoBounds supplies the steering
 * instead, and the level builder can widen that field. Most tests run one Tick after fetching the
 * plane, before they act on it.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

#include "FlightFixture.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Input.h"
#include "engine/platform/InputSystem.h"
#include "engine/ui/Key.h"
#include "engine/core/Prefab.h"
#include "engine/core/Resources.h"
#include "game/Configs/PrefabsConfig.h"
#include "game/Views/World/BombDropper.h"
#include "game/Views/World/DecorView.h"
#include "game/Views/World/LevelBuilderView.h"
#include "game/Views/World/CameraRigFollower.h"
#include "support/CaseName.h"

namespace {

using flighttest::FlightTest;

// Degrees from +z, growing towards +x, so 0 flies up the field and 90 flies right; that is why x
// comes first in atan2. The result jumps at 180, so differences between two headings go through
// DeltaAngle.
float Heading(const engine::Transform& t) {
    const glm::vec3 f = t.forward();
    return glm::degrees(std::atan2(f.x, f.z));
}

// DeltaAngle from 0 gives the bank a sign: a local angle of 330 comes out as -30.
float Bank(const game::PlayerView& view) {
    return engine::math::DeltaAngle(0.0f, view.fakeToRotate->localEulerAngles().z);
}

struct DragCase {
    int screenWidth;
    float dragPixels;
    // The drag divided by 15 % of the width, limited to -1..1: 75 of 1000 pixels is 75 / 150 =
    // 0.5, -40.5 of 540 is -40.5 / 81 = -0.5, and -900 of 2000 would be -3 and stops at -1.
    float expectedDragX;
};

// Counts in tenths of a pixel so that the cast to int keeps the fraction: 21.6 becomes 216 and
// -40.5 becomes -405.
std::string DragCaseName(const testing::TestParamInfo<DragCase>& info) {
    return testsupport::CaseName("width " + std::to_string(info.param.screenWidth) + " drag " +
                                 testsupport::CaseNumber(static_cast<int>(info.param.dragPixels * 10)) +
                                 " tenths");
}

class DragSteeringTest : public FlightTest, public testing::WithParamInterface<DragCase> {};

// 15 % of the screen width is full steering; one frame of 0.05 s then moves the bank a quarter
// of the way (tiltSpeed 5) to 30 degrees against the drag, and the turn follows the bank.
TEST_P(DragSteeringTest, SteersAndBanksByTheShareOfTheScreenWidth) {
    const DragCase& c = GetParam();
    engine::Screen::SetSize(c.screenWidth, 1920);
    game::PlayerView& view = Plane();
    Tick();
    // The pointer has to be down in the input system as well, since OnDrag alone does not submit
    // one: with no pointer held, the keys decide the steering and the next frame would lose the
    // drag.
    engine::InputSystem::current().SubmitPointer({500.0f, 900.0f}, true);
    Tick();
    ASSERT_TRUE(engine::Input::GetMouseButton(0));
    auto drag = Drag(500.0f, 500.0f + c.dragPixels);
    view.OnDrag(drag);
    EXPECT_NEAR(view.currentDragX, c.expectedDragX, 1e-5f);

    const float headingBefore = Heading(view.transform());
    Tick(1, 0.05f);
    // For a drag of 0.5 the target tilt is -15 degrees and the first frame reaches a quarter of
    // it, -3.75. The heading then changes by 3.75 / 30 = 0.125 of the full turn rate over 0.05 s,
    // to the side opposite in sign to the bank.
    const float bank = -30.0f * c.expectedDragX * 0.25f;
    EXPECT_NEAR(Bank(view), bank, 1e-3f);
    EXPECT_NEAR(view.targetTiltZ, -30.0f * c.expectedDragX, 1e-4f);
    EXPECT_NEAR(engine::math::DeltaAngle(0.0f, Heading(view.transform()) - headingBefore),
                -bank / 30.0f * flighttest::kRotateSpeed * 0.05f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Widths, DragSteeringTest,
                         testing::Values(DragCase{1000, 150.0f, 1.0f}, DragCase{1000, 300.0f, 1.0f},
                                         DragCase{1000, 75.0f, 0.5f}, DragCase{540, -40.5f, -0.5f},
                                         DragCase{2000, -900.0f, -1.0f}, DragCase{720, 21.6f, 0.2f}),
                         DragCaseName);

struct KeyCase {
    engine::Key key;
    float expectedDragX;
    // Becomes part of the test's name, where GoogleTest accepts letters, digits and underscores
    // but no spaces.
    const char* name;
};

class KeySteeringTest : public FlightTest, public testing::WithParamInterface<KeyCase> {};

TEST_P(KeySteeringTest, SteersWhileNoPointerIsDown) {
    game::PlayerView& view = Plane();
    Tick();
    engine::InputSystem::current().SubmitKey(GetParam().key, true);
    Tick();
    EXPECT_EQ(view.currentDragX, GetParam().expectedDragX);
    const float before = Heading(view.transform());
    Tick(10, 0.05f);
    const float turned = engine::math::DeltaAngle(0.0f, Heading(view.transform()) - before);
    // The product is positive when the plane turned to the side asked for, so one check serves
    // both keys: -8 degrees for A gives -8 * -1 = 8. The bound asks for more than one degree.
    EXPECT_GT(turned * GetParam().expectedDragX, 1.0f) << turned;

    engine::InputSystem::current().SubmitKey(GetParam().key, false);
    Tick();
    EXPECT_EQ(view.currentDragX, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Keys, KeySteeringTest,
                         testing::Values(KeyCase{engine::Key::A, -1.0f, "A_turns_left"},
                                         KeyCase{engine::Key::D, 1.0f, "D_turns_right"}),
                         [](const testing::TestParamInfo<KeyCase>& p) { return std::string(p.param.name); });

TEST_F(FlightTest, AHeldPointerLeavesTheSteeringToTheDrag) {
    game::PlayerView& view = Plane();
    Tick();
    engine::InputSystem::current().SubmitPointer({500.0f, 900.0f}, true);
    engine::InputSystem::current().SubmitKey(engine::Key::D, true);
    Tick();
    // D is down too and would give 1, but the held pointer shuts the keys out even before a drag
    // has come.
    EXPECT_EQ(view.currentDragX, 0.0f);
    auto drag = Drag(500.0f, 425.0f);
    view.OnDrag(drag);
    // A frame with D still down must not overwrite the drag's value.
    Tick();
    EXPECT_FLOAT_EQ(view.currentDragX, -0.5f);
}

TEST_F(FlightTest, TheDragsSideSetsTheTurnAnimationAndItsEndClearsIt) {
    game::PlayerView& view = Plane();
    Tick();
    ASSERT_TRUE(view.animator);
    auto right = Drag(500.0f, 520.0f);
    view.OnDrag(right);
    EXPECT_TRUE(view.animator->GetBool("turn_right"));
    EXPECT_FALSE(view.animator->GetBool("turn_left"));
    auto left = Drag(500.0f, 480.0f);
    view.OnDrag(left);
    EXPECT_TRUE(view.animator->GetBool("turn_left"));
    EXPECT_FALSE(view.animator->GetBool("turn_right"));
    // Start and end are equal, so there is no side to choose and the last one stays until
    // OnEndDrag.
    auto none = Drag(500.0f, 500.0f);
    view.OnDrag(none);
    EXPECT_TRUE(view.animator->GetBool("turn_left")) << "no sideways drag leaves the bools";
    view.OnEndDrag(none);
    EXPECT_FALSE(view.animator->GetBool("turn_left"));
    EXPECT_FALSE(view.animator->GetBool("turn_right"));
}

TEST_F(FlightTest, ExperienceGainsFireATrickAtMostOncePerCooldown) {
    game::PlayerView& view = Plane();
    Tick();
    engine::Animator& animator = *view.animator;
    // Accepts either trick and clears both triggers, so that the next call sees just what was set
    // since this one.
    auto tricked = [&animator] {
        const bool any = animator.IsTriggerSet("spin") || animator.IsTriggerSet("loop");
        animator.ResetTrigger("spin");
        animator.ResetTrigger("loop");
        return any;
    };
    view.SetTrickTrigger(3);
    EXPECT_TRUE(tricked());
    Tick(100, 0.05f);  // 5 s of game time
    view.SetTrickTrigger(3);
    EXPECT_FALSE(tricked());
    Tick(320, 0.05f);  // 21 s since the first: the 20 s cooldown is over
    view.SetTrickTrigger(3);
    EXPECT_TRUE(tricked());
}

TEST_F(FlightTest, FliesForwardAtTheLevelsSpeedAndTwiceItWhileBoosted) {
    game::PlayerView& view = Plane();
    Tick();
    const glm::vec3 start = view.transform().position();
    // 20 frames of 0.05 s make one second, so the distance along z equals the speed in units per
    // second.
    Tick(20, 0.05f);
    EXPECT_NEAR(view.transform().position().z - start.z, flighttest::kFlySpeed * 1.0f, 1e-3f);
    view.SetBoostState(game::BoosterType::SpeedBooster);
    EXPECT_TRUE(view.speedUpFx->activeSelf());
    EXPECT_FALSE(view.engineParticle->activeSelf());
    const glm::vec3 boosted = view.transform().position();
    Tick(20, 0.05f);
    EXPECT_NEAR(view.transform().position().z - boosted.z, flighttest::kFlySpeed * 2.0f, 1e-3f);
    view.SetNormalState(game::BoosterType::SpeedBooster);
    EXPECT_FALSE(view.speedUpFx->activeSelf());
    EXPECT_TRUE(view.engineParticle->activeSelf());
}

struct BoundsCase {
    glm::vec3 position;
    float headingDegrees;
    float expected;  // NaN: inside, no steering
    const char* name;
};

class BoundsTest : public testing::TestWithParam<BoundsCase> {};

TEST_P(BoundsTest, SteersTowardsTheMiddleOnceOutside) {
    const BoundsCase& c = GetParam();
    // The inverse of Heading: 0 degrees gives +z and 90 gives +x.
    const float h = glm::radians(c.headingDegrees);
    const float steer =
        game::PlayerView::SteerBackIntoBounds(c.position, glm::vec3(std::sin(h), 0.0f, std::cos(h)));
    // NaN compares unequal to itself and fails EXPECT_NEAR, so the "no steering" answer needs its
    // own check.
    if (std::isnan(c.expected)) {
        EXPECT_TRUE(std::isnan(steer)) << steer;
    } else {
        EXPECT_NEAR(steer, c.expected, 1e-4f);
    }
}

// Positive steering turns right. From x = 46 the way back is a heading of -90: flying -112.5 is
// 22.5 degrees off and asks for 0.5, while larger errors stop at 1. The last case leaves over the
// near end in z instead of a side.
INSTANTIATE_TEST_SUITE_P(
    Field, BoundsTest,
    testing::Values(BoundsCase{{44.0f, 5.0f, 100.0f}, 90.0f, NAN, "inside_near_the_edge"},
                    BoundsCase{{46.0f, 5.0f, 40.0f}, 90.0f, 1.0f, "right_edge_heading_out_turns_fully"},
                    BoundsCase{{-46.0f, 5.0f, 40.0f}, 0.0f, 1.0f, "left_edge_heading_along_turns_right"},
                    BoundsCase{{46.0f, 5.0f, 40.0f}, -90.0f, 0.0f, "already_heading_back_flies_on"},
                    BoundsCase{{46.0f, 5.0f, 40.0f}, -112.5f, 0.5f, "a_little_off_turns_a_little"},
                    BoundsCase{{0.0f, 5.0f, -31.0f}, 180.0f, 1.0f, "behind_the_start_turns_round"}),
    [](const testing::TestParamInfo<BoundsCase>& p) { return std::string(p.param.name); });

TEST_F(FlightTest, APlaneThatReachesTheEdgeComesBackGently) {
    game::PlayerView& view = Plane();
    // Inside the field but heading straight for the right edge, so the plane is sure to reach it
    // in the 30 s simulated below.
    view.transform().SetPositionAndRotation(glm::vec3(40.0f, 0.0f, 40.0f),
                                            glm::angleAxis(glm::radians(90.0f), glm::vec3(0.0f, 1.0f, 0.0f)));
    float farthest = 0.0f;
    for (int i = 0; i < 600; ++i) {
        Tick(1, 0.05f);
        farthest = std::max(farthest, view.transform().position().x);
    }
    // Makes sure that the edge was really crossed; without this the upper limits below would also
    // hold for a plane that never got there.
    EXPECT_GT(farthest, game::PlayerView::kBoundsHalfWidth);
    // A bank of at most 30 degrees at 90 degrees per second: a wide arc, not a wall.
    EXPECT_LT(farthest, game::PlayerView::kBoundsHalfWidth + 20.0f);
    EXPECT_LT(std::abs(view.transform().position().x), game::PlayerView::kBoundsHalfWidth + 20.0f);
}

// A level larger than the smallest field: the builder widens the plane's field to hold every
// object with room to turn, up to the ground's edge.
TEST_F(FlightTest, TheBuilderWidensTheFieldToHoldTheLevelWithinItsGround) {
    // Registers a prefab made by code under the path that the config below names, so the builder
    // can load it without an asset file.
    engine::Resources::Register("Test/Rock", std::make_shared<engine::CodePrefab>([](engine::Transform* parent) -> engine::GameObject& {
        auto& object = engine::GameObject::Create("Rock", parent);
        object.AddComponent<game::DecorView>();
        return object;
    }));
    game::PrefabsConfig prefabs;
    // "W" has to match the name handed to SpawnLevel, and "Rock" the subType in the level's JSON.
    prefabs.decors = {{"W", {{"Rock", {"Test/Rock"}}}}};
    auto& object = engine::GameObject::Create("LevelBuilder");
    object.SetActive(false);  // built by hand, not through its mediator
    auto& builder = object.AddComponent<game::LevelBuilderView>();
    builder.prefabsConfig = &prefabs;
    builder.player = &Player();
    game::WorldLook look;
    look.groundHalfExtent = 160.0f;
    // Gives the builder the ground's size before SpawnLevel, whose far bound is checked against
    // it: 160 - 20 = 140.
    builder.ShowWorld(look);
    auto description = std::make_shared<engine::TextAsset>();
    // A position's y is the distance up the field, z in the world. The first rock sets the left
    // bound, -70 - 20 = -90. The second would set the far one to 150 + 20 = 170, which the ground
    // cuts to 140, and its 10 + 20 = 30 on the right is less than the smallest field, which
    // therefore stands.
    description->text = R"({"objects": [{"type": "decor", "pos": {"x": -70, "y": 40}, "subType": "Rock"},
                                         {"type": "decor", "pos": {"x": 10, "y": 150}, "subType": "Rock"}]})";
    ASSERT_TRUE(builder.SpawnLevel(description, "W", ""));

    game::PlayerView& view = Plane();
    // 20 beyond the outermost objects, the far end stopped 20 short of the ground's edge; the
    // smallest field where the level is smaller.
    EXPECT_EQ(view.boundsMin, glm::vec2(-90.0f, game::PlayerView::kBoundsMinZ));
    EXPECT_EQ(view.boundsMax, glm::vec2(game::PlayerView::kBoundsHalfWidth, 140.0f));
    const glm::vec3 north(0.0f, 0.0f, 1.0f);
    EXPECT_TRUE(std::isnan(game::PlayerView::SteerBackIntoBounds({-80.0f, 5.0f, 130.0f}, north, view.boundsMin,
                                                                  view.boundsMax)))
        << "flies on where the smallest field would turn it";
    // One unit past the far bound of 140 is enough to bring steering back.
    EXPECT_FALSE(std::isnan(game::PlayerView::SteerBackIntoBounds({0.0f, 5.0f, 141.0f}, north, view.boundsMin,
                                                                   view.boundsMax)));
}

TEST_F(FlightTest, TheEndOfADragAsksForBombsAndLevelsTheSteering) {
    game::PlayerView& view = Plane();
    Tick();
    ASSERT_NE(view.bombDropper.Get(), nullptr);
    auto drag = Drag(500.0f, 650.0f);
    view.OnDrag(drag);
    view.OnEndDrag(drag);
    EXPECT_EQ(view.currentDragX, 0.0f);
    // Either state proves that the drop was asked for; the test does not depend on how far the
    // dropper has got.
    EXPECT_TRUE(view.bombDropper->IsDropping() || view.bombDropper->IsCooldown());
}

TEST_F(FlightTest, TwoDamageEffectsTakeTwoHitsAndTheThirdShootsThePlaneDown) {
    game::PlayerView& view = Plane();
    Tick();
    // The counts below rest on this: hits one and two each switch on one effect, and the third
    // finds none left and brings the plane down.
    ASSERT_EQ(view.damageParts.size(), 2u);
    view.TakeDamage();
    EXPECT_TRUE(view.damageParts[0]->activeSelf());
    EXPECT_FALSE(view.damageParts[1]->activeSelf());
    view.TakeDamage();
    EXPECT_TRUE(view.damageParts[1]->activeSelf());
    EXPECT_FALSE(view.isDestroyed);
    EXPECT_TRUE(view.rb->isKinematic());
    view.TakeDamage();
    EXPECT_TRUE(view.isDestroyed);
    // A kinematic body is not moved by gravity; switching that off hands the plane to the physics
    // so that it can fall.
    EXPECT_FALSE(view.rb->isKinematic());
    EXPECT_EQ(view.timesOfTakingDamage, 3);
}

TEST_F(FlightTest, AShotDownPlaneIgnoresDragsAndDropsAndLaterHitsOnlyCount) {
    game::PlayerView& view = Plane();
    Tick();
    for (int i = 0; i < 3; ++i) view.TakeDamage();
    ASSERT_TRUE(view.isDestroyed);
    auto drag = Drag(500.0f, 700.0f);
    view.OnDrag(drag);
    EXPECT_EQ(view.currentDragX, 0.0f);
    view.OnEndDrag(drag);
    EXPECT_FALSE(view.bombDropper->IsDropping());
    EXPECT_FALSE(view.bombDropper->IsCooldown());
    // Later hits have to leave this value alone, which shows that the fall is set up once and not
    // started again.
    const float spin = view.fallingRotationZ;
    view.TakeDamage();
    view.TakeDamage();
    EXPECT_EQ(view.timesOfTakingDamage, 5);
    EXPECT_TRUE(view.isDestroyed);
    EXPECT_EQ(view.fallingRotationZ, spin);
}

TEST_F(FlightTest, ShootingThePlaneDownStopsTheCameraRigThatFollowsIt) {
    game::PlayerView& view = Plane();
    // A rig without the plane as its target, to show that the crash stops the plane's own follower
    // and not whichever it finds.
    auto& other = engine::GameObject::Create("OtherRig").AddComponent<game::CameraRigFollower>();
    auto& rig = engine::GameObject::Create("Rig").AddComponent<game::CameraRigFollower>();
    rig.target = &view.transform();
    Tick();
    for (int i = 0; i < 3; ++i) view.TakeDamage();
    EXPECT_FALSE(rig.IsFollowing());
    EXPECT_TRUE(other.IsFollowing());
}

}  // namespace
