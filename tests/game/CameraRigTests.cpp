#include <cmath>

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/Scenes/CameraRig.h"
#include "game/Views/World/CameraRigFollower.h"
#include "game/Views/World/CameraView.h"
#include "support/EngineTest.h"

namespace {

using game::CameraRigFollower;

constexpr float kHeight = 5.0f;
constexpr float kPitch = 50.0f;

class CameraRigTest : public testsupport::EngineTest {
protected:
    // The portrait screen size is set before the rig is built. The outer transform moves and
    // turns, while the child carries the flying height; the rig is given the outer one.
    CameraRigTest() {
        engine::Screen::SetSize(540, 960);
        plane_ = &engine::GameObject::Create("Player").transform();
        planeBody_ = &engine::GameObject::Create("PlaneTransform", plane_).transform();
        planeBody_->SetLocalPosition(glm::vec3(0.0f, kHeight, 0.0f));
        rig_ = &game::BuildCameraRig(*plane_, kHeight, kPitch);
        follower_ = rig_->GetComponent<CameraRigFollower>();
        root_ = rig_->transform().Find("CameraRoot");
    }
    void Yaw(float degrees) {
        plane_->SetRotation(glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 1.0f, 0.0f)));
    }

    engine::Transform* plane_ = nullptr;
    engine::Transform* planeBody_ = nullptr;
    engine::GameObject* rig_ = nullptr;
    CameraRigFollower* follower_ = nullptr;
    engine::Transform* root_ = nullptr;
};

TEST_F(CameraRigTest, ThePlaneShowsInTheLowerMiddleWithTheLevelAhead) {
    Tick();
    engine::Camera* camera = game::CameraView::MainCamera();
    ASSERT_NE(camera, nullptr);
    // Viewport x and y run from 0 to 1 across the screen, so x near 0.5 is the middle. A positive
    // z means the point is in front of the camera.
    const glm::vec3 plane = camera->WorldToViewportPoint(planeBody_->position());
    EXPECT_NEAR(plane.x, 0.5f, 1e-3f);
    EXPECT_GT(plane.y, 0.1f);
    EXPECT_LT(plane.y, 0.45f);
    EXPECT_GT(plane.z, 0.0f);
    // Thirty units straight ahead on the ground is still on screen, above the plane.
    const glm::vec3 ahead = camera->WorldToViewportPoint(glm::vec3(0.0f, 0.0f, 30.0f));
    EXPECT_GT(ahead.y, plane.y);
    EXPECT_LT(ahead.y, 1.0f);
}

TEST_F(CameraRigTest, CopiesXAndZAndKeepsTheRootsHeightAndPitch) {
    Tick();
    // The plane's y of 3 must not reach the rig, whose own y stays 0. The height lives in the
    // root's local position.
    plane_->SetPosition(glm::vec3(7.0f, 3.0f, -4.0f));
    Tick();
    const glm::vec3 p = rig_->transform().position();
    EXPECT_FLOAT_EQ(p.x, 7.0f);
    EXPECT_FLOAT_EQ(p.y, 0.0f);
    EXPECT_FLOAT_EQ(p.z, -4.0f);
    EXPECT_FLOAT_EQ(root_->localPosition().y, kHeight);
    EXPECT_NEAR(root_->localEulerAngles().x, kPitch, 1e-3f);
}

TEST_F(CameraRigTest, HeadingCatchesUpSmoothlyTheShortWayRound) {
    Yaw(350.0f);
    Tick();  // Start snaps to the plane's heading
    EXPECT_NEAR(follower_->Heading(), 350.0f, 1e-3f);
    Yaw(10.0f);
    Tick(1);
    // From 350 to 10 is 20 degrees across 0 but 340 the other way, so one frame in, the heading
    // must lie outside the range 10 to 350.
    const float first = follower_->Heading();
    // Moved towards 10 across 0, not back through 180.
    EXPECT_TRUE(first > 350.0f || first < 10.0f) << first;
    Tick(59);  // one second at sharpness 4: e^-4 of the 20 degrees is left
    // Adding 360 before fmod keeps the gap positive across the wrap: a heading of 359 gives 371,
    // then 11. After the full second about 0.37 degrees should be left.
    const float gap = std::fmod(10.0f - follower_->Heading() + 360.0f, 360.0f);
    EXPECT_NEAR(gap, 20.0f * std::exp(-4.0f), 0.05f);
}

TEST_F(CameraRigTest, AnInactivePlaneLeavesTheViewWhereItWas) {
    Tick();
    plane_->SetPosition(glm::vec3(2.0f, 0.0f, 9.0f));
    Tick();
    plane_->gameObject().SetActive(false);
    // This move comes after the plane is switched off, so the rig must stay at 2 and 9, the last
    // place it followed to.
    plane_->SetPosition(glm::vec3(40.0f, 0.0f, 40.0f));
    Tick(5);
    EXPECT_FLOAT_EQ(rig_->transform().position().x, 2.0f);
    EXPECT_FLOAT_EQ(rig_->transform().position().z, 9.0f);
    EXPECT_NE(game::CameraView::MainCamera(), nullptr) << "the camera is no part of the plane";
}

TEST_F(CameraRigTest, StopsFollowingAPlaneShotDownAndSurvivesItsDestruction) {
    Tick();
    follower_->StopFollowing();
    plane_->SetPosition(glm::vec3(5.0f, 0.0f, 5.0f));
    Tick();
    EXPECT_FLOAT_EQ(rig_->transform().position().x, 0.0f);
    // The ticks after this run the rig with its plane gone, and the camera must still be found.
    engine::Destroy(&plane_->gameObject());
    Tick(3);
    EXPECT_NE(game::CameraView::MainCamera(), nullptr);
}

}  // namespace
