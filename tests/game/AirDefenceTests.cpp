/*
 * Checks the air defence against worked numbers, first as plain geometry, then in a running
 * engine. The two table-driven suites call static functions of the launcher and the missile with
 * no scene. The fixture builds launchers by hand around a plane with no speed of its own, and its
 * tests move time on with Tick, then look at timers, object counts and damage taken. Shots come
 * from prefabs the fixture supplies, so a test can tell how many were ever made from how many are
 * still there.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "FlightFixture.h"
#include "engine/core/Find.h"
#include "engine/physics/BoxCollider.h"
#include "game/Views/World/AirDefenceView.h"
#include "game/Views/World/EnemyBuildingView.h"
#include "game/Views/World/Missile.h"
#include "support/CaseName.h"

namespace {

using game::AirDefenceView;
using game::Missile;

// `expected` lies at the target's present distance from the fire point; only its direction takes
// in the plane's motion.
struct InterceptCase {
    glm::vec3 firePoint;
    glm::vec3 target;
    glm::vec3 forward;
    float speed;
    glm::vec3 expected;
    // Becomes part of the test's name, so it has to be unique within the suite and made of
    // letters, digits and underscores.
    const char* name;
};

class InterceptTest : public testing::TestWithParam<InterceptCase> {};

TEST_P(InterceptTest, AimsAtThePresentDistanceTowardsWhereThePlaneWillBe) {
    const InterceptCase& c = GetParam();
    const glm::vec3 aim = AirDefenceView::InterceptPoint(c.firePoint, c.target, c.forward, c.speed);
    EXPECT_NEAR(aim.x, c.expected.x, 1e-3f);
    EXPECT_NEAR(aim.y, c.expected.y, 1e-3f);
    EXPECT_NEAR(aim.z, c.expected.z, 1e-3f);
}

// 40 units away across the line of sight at 10 units per second: 5 s of flight, so towards
// (50, 0, 40), at 40 units from the fire point.
const glm::vec3 kAcross = glm::normalize(glm::vec3(50.0f, 0.0f, 40.0f)) * 40.0f;

// (50, 0, 40) is about 64.03 long, so the first case expects about (31.2, 0, 25.0). Flying
// straight away moves the lead point along the line of sight, and bringing it back to 40 units
// gives the target itself. The last case has no distance and so no direction: the answer must be
// the point itself, as a NaN would fail the comparison.
INSTANTIATE_TEST_SUITE_P(
    Lead, InterceptTest,
    testing::Values(InterceptCase{{0, 0, 0}, {0, 0, 40}, {1, 0, 0}, 10.0f, kAcross, "across_at_40_units"},
                    InterceptCase{{0, 0, 0}, {0, 0, 40}, {1, 0, 0}, 0.0f, {0, 0, 40}, "standing_still"},
                    InterceptCase{
                        {0, 0, 0}, {0, 0, 40}, {0, 0, 1}, 10.0f, {0, 0, 40}, "flying_straight_away"},
                    InterceptCase{{1, 2, 3}, {1, 2, 3}, {1, 0, 0}, 10.0f, {1, 2, 3}, "on_the_fire_point"}),
    [](const testing::TestParamInfo<InterceptCase>& p) { return std::string(p.param.name); });

struct ApproachCase {
    glm::vec3 start;
    glm::vec3 end;
    glm::vec3 point;
    float expected;
    const char* name;
};

class ClosestApproachTest : public testing::TestWithParam<ApproachCase> {};

TEST_P(ClosestApproachTest, MeasuresAlongTheWholeStep) {
    const ApproachCase& c = GetParam();
    EXPECT_NEAR(Missile::ClosestApproach(c.start, c.end, c.point), c.expected, 1e-4f);
}

// The nearest point is held within the step. Past its end, 25 - 20 leaves 5; behind its start,
// offsets of 3 and 4 also give 5. A step of no length must measure from its one point, not divide
// by zero.
INSTANTIATE_TEST_SUITE_P(
    Step, ClosestApproachTest,
    testing::Values(ApproachCase{{0, 0, 0}, {0, 0, 20}, {1, 0, 10}, 1.0f, "passes_beside_mid_step"},
                    ApproachCase{{0, 0, 0}, {0, 0, 20}, {0, 0, 25}, 5.0f, "short_of_the_point"},
                    ApproachCase{{0, 0, 0}, {0, 0, 20}, {0, 3, -4}, 5.0f, "point_behind_the_start"},
                    ApproachCase{{2, 0, 0}, {2, 0, 0}, {2, 0, 1}, 1.0f, "no_movement"}),
    [](const testing::TestParamInfo<ApproachCase>& p) { return std::string(p.param.name); });

// Launchers in front of a plane that stands still (its level's speed is 0).
class AirDefenceTest : public flighttest::FlightTest {
protected:
    AirDefenceTest() {
        // Changed in every level's record, so the plane's level does not matter and the distances
        // below stay as set.
        for (auto& r : assets->balanceConfig->PlayerLevelCharacteristics) r.FlySpeed = 0.0f;
        missilePrefab =
            std::make_shared<engine::CodePrefab>([this](engine::Transform* p) -> engine::GameObject& {
                // Counts every build from this prefab and never goes down, so it still shows a
                // shot whose missile is already gone.
                ++fired;
                auto& m = engine::GameObject::Create("Missile", p);
                m.AddComponent<Missile>();
                return m;
            });
        warningPrefab = std::make_shared<engine::CodePrefab>([](engine::Transform* p) -> engine::GameObject& {
            return engine::GameObject::Create("Warning", p);
        });
    }
    // The object stays inactive until its prefabs and points are set, so the view never runs half
    // assembled. The muzzle is a child of the head, one unit ahead of it, and so turns with it.
    AirDefenceView& Launcher(const glm::vec3& at, bool onBuilding = false) {
        auto& object = engine::GameObject::Create("Launcher");
        object.SetActive(false);
        object.transform().SetPosition(at);
        if (onBuilding) {
            object.AddComponent<engine::BoxCollider>();
            object.AddComponent<game::EnemyBuildingView>();
        }
        auto& head = engine::GameObject::Create("Head", &object.transform());
        auto& muzzle = engine::GameObject::Create("Muzzle", &head.transform());
        muzzle.transform().SetLocalPosition(glm::vec3(0.0f, 0.0f, 1.0f));
        auto& view = object.AddComponent<AirDefenceView>();
        view.missilePrefab = missilePrefab;
        view.warningPrefab = warningPrefab;
        view.rotatePoint = &head.transform();
        view.firePoint = &muzzle.transform();
        object.SetActive(true);
        return view;
    }
    // The plane's root on the ground at `at`; PlaneTransform 5 above it.
    void PlaneAt(const glm::vec3& at) { Plane().transform().SetPosition(at); }
    static size_t Count(const char* name) {
        size_t n = 0;
        for (engine::Transform* t : engine::FindObjectsOfType<engine::Transform>()) {
            // An object already marked for destruction counts as gone, even if it can still be
            // found.
            if (t->gameObject().name == name && !t->gameObject().IsDestroying()) ++n;
        }
        return n;
    }

    std::shared_ptr<engine::Prefab> missilePrefab;
    std::shared_ptr<engine::Prefab> warningPrefab;
    // Missiles made so far.
    int fired = 0;
};

TEST_F(AirDefenceTest, TracksAPlaneOutOfRangeAndFiresTheFirstFrameItComesIn) {
    PlaneAt(glm::vec3(0.0f, 0.0f, 120.0f));
    AirDefenceView& launcher = Launcher(glm::vec3(0.0f));
    // Starts a quarter turn away from the plane, so a forward z above 0.99, within about 8
    // degrees, can only come from tracking.
    launcher.rotatePoint->SetForward(glm::vec3(1.0f, 0.0f, 0.0f));
    Tick(180, 1.0f / 60.0f);
    EXPECT_EQ(fired, 0);
    // The timer runs on below zero while the plane is out of range, which is why one frame in
    // range is enough to fire.
    EXPECT_LT(launcher.fireTimer, 0.0f);
    EXPECT_GT(launcher.rotatePoint->forward().z, 0.99f) << "the head turned to the plane";

    PlaneAt(glm::vec3(0.0f, 0.0f, 99.0f));
    Tick();
    EXPECT_EQ(Count("Missile"), 1u);
    EXPECT_EQ(Count("Warning"), 1u);
    EXPECT_FLOAT_EQ(launcher.fireTimer, launcher.fireCooldown);
}

TEST_F(AirDefenceTest, AMissileThatStepsOverThePlaneInOneFrameStillHitsIt) {
    game::PlayerView& plane = Plane();
    PlaneAt(glm::vec3(0.0f, -5.0f, 10.0f));  // PlaneTransform at (0, 0, 10)
    auto& object = engine::Instantiate(*missilePrefab);
    auto* missile = object.GetComponent<Missile>();
    missile->speed = 1200.0f;  // 20 units per frame at 60 frames per second
    // The handle can be tested after the missile is destroyed, when the raw pointer must not be
    // used.
    engine::Handle<Missile> handle = missile;
    // The step runs from z = 0 to z = 20 with the plane at 10, so both ends are 10 units off and
    // only the path between them touches it.
    Tick();
    EXPECT_EQ(plane.timesOfTakingDamage, 1);
    EXPECT_FALSE(handle) << "it exploded";
}

TEST_F(AirDefenceTest, AMissileThatMissedIsRemovedBeyondOneAndAHalfRanges) {
    PlaneAt(glm::vec3(0.0f, 0.0f, 50.0f));
    AirDefenceView& launcher = Launcher(glm::vec3(0.0f));
    launcher.fireTimer = 0.0f;
    Tick();
    ASSERT_EQ(Count("Missile"), 1u);
    // Fired away from the plane: the plane moved out of its path.
    Missile* missile = engine::FindObjectOfType<Missile>();
    missile->transform().SetForward(glm::vec3(0.0f, 0.0f, -1.0f));
    // An inactive launcher fires no second missile, so the counts below follow this one alone.
    launcher.gameObject().SetActive(false);
    Tick(170, 1.0f / 60.0f);  // about 142 units from the launcher at 50 per second
    EXPECT_EQ(Count("Missile"), 1u);
    // 190 frames at 50 units per second make about 158 units.
    Tick(20, 1.0f / 60.0f);  // past 150
    EXPECT_EQ(Count("Missile"), 0u);
    EXPECT_EQ(Plane().timesOfTakingDamage, 0);
}

TEST_F(AirDefenceTest, TheWarningMarkerShrinksAfterFiveSecondsAndIsThenRemoved) {
    PlaneAt(glm::vec3(0.0f, 0.0f, 50.0f));
    AirDefenceView& launcher = Launcher(glm::vec3(0.0f));
    launcher.fireTimer = 0.0f;
    Tick();
    launcher.gameObject().SetActive(false);
    ASSERT_EQ(Count("Warning"), 1u);
    // 100 steps of 0.05 are 5 s, when the marker must still be there; 23 more bring it to 6.15 s,
    // when it must be gone.
    Tick(100, 0.05f);
    ASSERT_EQ(Count("Warning"), 1u);
    Tick(23, 0.05f);
    EXPECT_EQ(Count("Warning"), 0u);
}

TEST_F(AirDefenceTest, WithNoPlaneOrACrashedOneNothingAimsOrFires) {
    AirDefenceView& launcher = Launcher(glm::vec3(0.0f));
    const glm::vec3 facing = launcher.rotatePoint->forward();
    Tick(120, 1.0f / 60.0f);
    EXPECT_EQ(fired, 0);
    EXPECT_FLOAT_EQ(launcher.rotatePoint->forward().z, facing.z);

    // The plane comes later; it is found then.
    PlaneAt(glm::vec3(0.0f, 0.0f, 30.0f));
    // One frame is enough, so the wait before a first shot has to run out during the 2 s without a
    // plane.
    Tick();
    EXPECT_EQ(fired, 1);
    Player().SetActive(false);
    Tick(300, 1.0f / 60.0f);
    EXPECT_EQ(fired, 1);
}

TEST_F(AirDefenceTest, ALauncherWhoseBuildingWasHitStopsFiring) {
    PlaneAt(glm::vec3(0.0f, 0.0f, 30.0f));
    AirDefenceView& launcher = Launcher(glm::vec3(0.0f), true);
    Tick(150, 1.0f / 60.0f);
    // Read rather than fixed, since the number of shots in 2.5 s depends on the cooldown.
    const int before = fired;
    EXPECT_GE(before, 1);
    EXPECT_FALSE(launcher.IsWrecked());
    // The disabled collider stands for the hit. The launcher itself stays active, so its silence
    // comes from being wrecked.
    launcher.gameObject().GetComponent<engine::BoxCollider>()->SetEnabled(false);
    Tick(300, 1.0f / 60.0f);
    EXPECT_EQ(fired, before);
    EXPECT_TRUE(launcher.IsWrecked());
}

}  // namespace
