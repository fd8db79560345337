/*
 * Covers two sequences that run on real time: the change of the plane's model, and the crash that
 * leads to the lose panel. A model change waits, swaps the model, then scales it up and moves
 * plane and camera to the new level's height and angle; the way back uses the values saved on the
 * view. A crash needs a plane already shot down and a contact with the ground layer, after which
 * the panel opens one second later. Several tests stop game time or destroy the plane midway, so
 * the waits must neither depend on the time scale nor outlive their owner.
 */
#include <any>
#include <vector>

#include <gtest/gtest.h>

#include "FlightFixture.h"
#include "engine/core/Layers.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "game/Core/ScenesLoader.h"
#include "game/Managers/PauseManager.h"
#include "game/Views/World/BombDropper.h"

namespace {

using flighttest::FlightTest;

class PlaneModelChangeTest : public FlightTest {
protected:
    PlaneModelChangeTest() {
        auto& camera = engine::GameObject::Create("CameraRoot");
        // Height 5 and a pitch of 50 degrees are the starting values that the tests expect to find
        // again once a change is undone.
        camera.transform().SetPosition(glm::vec3(0.0f, 5.0f, 0.0f));
        camera.transform().SetLocalEulerAngles(glm::vec3(50.0f, 0.0f, 0.0f));
        cameraRoot = &camera.transform();
    }
    // The camera is attached here and not in the constructor, so a test has to fetch the plane
    // through this method before it changes the model.
    game::PlayerView& PlaneWithCamera() {
        game::PlayerView& view = Plane();
        view.cameraRoot = cameraRoot;
        return view;
    }
    float PlaneHeight() { return Plane().PlaneTransform->position().y; }

    engine::Transform* cameraRoot = nullptr;
};

// The waits are real time: with the game's time stopped the change still runs through.
TEST_F(PlaneModelChangeTest, ALevelUpSwapsTheModelThenRaisesPlaneAndCamera) {
    progress().SetPlayerLevel(1);
    game::PlayerView& view = PlaneWithCamera();
    Tick();
    // A handle turns false when its object is destroyed, so the old model can still be asked about
    // after the swap, where a plain pointer would dangle.
    engine::Handle<engine::GameObject> old = CurrentModel();
    ASSERT_TRUE(old);
    EXPECT_EQ(old->name, "Plane_0");
    engine::Time::SetTimeScale(0.0f);

    view.ChangePlayerModel(1);
    RealSeconds(0.5f);
    EXPECT_EQ(CurrentModel(), old.Get()) << "the old model stays for 600 ms";
    RealSeconds(0.2f);
    EXPECT_FALSE(old);
    engine::GameObject* model = CurrentModel();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->name, "Plane_1");
    // Bombs leave from the model itself, so the drop point has to move to the new one; the old
    // transform is gone with its object.
    EXPECT_EQ(view.bombDropper->dropPoint.Get(), &model->transform());
    ASSERT_TRUE(view.engineParticle);
    EXPECT_TRUE(view.engineParticle->transform().IsChildOf(model->transform()));

    RealSeconds(2.0f);
    EXPECT_NEAR(model->transform().localScale().x, 1.4f, 1e-4f);
    // FlyHeight of level 1 on top of the plane's 5; the camera takes level 1's angle.
    EXPECT_NEAR(PlaneHeight(), 8.0f, 1e-3f);
    EXPECT_NEAR(cameraRoot->position().y, 8.0f, 1e-3f);
    EXPECT_NEAR(cameraRoot->localEulerAngles().x, 45.0f, 1e-2f);
    // Height and camera angle from before the change, kept for ChangePlayerModelBack, which
    // returns 8 to 5 and 45 to 50 below.
    EXPECT_NEAR(view.prevPlanePositionY, 5.0f, 1e-4f);
    EXPECT_NEAR(view.prevCameraRotation.x, 50.0f, 1e-2f);

    view.ChangePlayerModelBack(0);
    RealSeconds(3.0f);
    ASSERT_NE(CurrentModel(), nullptr);
    EXPECT_EQ(CurrentModel()->name, "Plane_0");
    EXPECT_NEAR(PlaneHeight(), 5.0f, 1e-3f);
    EXPECT_NEAR(cameraRoot->position().y, 5.0f, 1e-3f);
    EXPECT_NEAR(cameraRoot->localEulerAngles().x, 50.0f, 1e-2f);
    EXPECT_TRUE(log().errors().empty());
}

TEST_F(PlaneModelChangeTest, TheLevelUpBoosterLendsTheNextModelWithTheUnboostedCameraAngle) {
    game::PlayerView& view = PlaneWithCamera();
    Tick();
    // Lends the model for 3 s: the first checks at 2.5 s fall within that time, the second ones at
    // 5.5 s leave 2.5 s for the way back.
    ASSERT_TRUE(
        Get<game::BoosterManager>().ActivateBooster(game::BoosterType::LevelUpBooster, 3.0f, 1, false));
    RealSeconds(2.5f);
    ASSERT_NE(CurrentModel(), nullptr);
    EXPECT_EQ(CurrentModel()->name, "Plane_1");
    EXPECT_NEAR(PlaneHeight(), 8.0f, 1e-3f);
    // 40, where the lasting change to the same model in the test above ends at 45.
    EXPECT_NEAR(cameraRoot->localEulerAngles().x, 40.0f, 1e-2f);
    RealSeconds(3.0f);
    EXPECT_EQ(CurrentModel()->name, "Plane_0");
    EXPECT_NEAR(PlaneHeight(), 5.0f, 1e-3f);
    EXPECT_NEAR(cameraRoot->localEulerAngles().x, 50.0f, 1e-2f);
    (void)view;
}

TEST_F(PlaneModelChangeTest, AModelThatCannotBeLoadedKeepsTheCurrentOneAndItsDropPoint) {
    assets->balanceConfig->PlayerLevelCharacteristics[1].PlayerModel = "Prefabs/FlightTest/NoSuchPlane";
    game::PlayerView& view = PlaneWithCamera();
    Tick();
    engine::Handle<engine::GameObject> old = CurrentModel();
    // Taken before the change, to show afterwards that a failed load did not move it.
    engine::Handle<engine::Transform> dropPoint = view.bombDropper->dropPoint;
    ASSERT_TRUE(old);
    view.ChangePlayerModel(1);
    RealSeconds(3.0f);
    EXPECT_TRUE(old);
    EXPECT_EQ(CurrentModel(), old.Get());
    // The rest of the sequence still runs, with the old model scaled up in place of the new one.
    EXPECT_NEAR(old->transform().localScale().x, 1.4f, 1e-4f);
    EXPECT_EQ(view.bombDropper->dropPoint.Get(), dropPoint.Get());
    EXPECT_TRUE(view.engineParticle);
    EXPECT_TRUE(log().Contains("Prefabs/FlightTest/NoSuchPlane"));
    EXPECT_TRUE(log().Contains("keeping the current model"));
}

// The level-up booster at the last plane level asks for the level after it.
TEST_F(PlaneModelChangeTest, ALevelPastTheListTakesTheLastRecordsModel) {
    progress().SetPlayerLevel(2);
    game::PlayerView& view = PlaneWithCamera();
    Tick();
    view.ChangePlayerModel(3);
    RealSeconds(2.0f);
    ASSERT_NE(CurrentModel(), nullptr);
    EXPECT_EQ(CurrentModel()->name, "Plane_2");
    // The level beyond the list is reported, and exactly once.
    EXPECT_EQ(log().errors().size(), 1u);
}

struct LeaveCase {
    bool contextFirst;
    const char* name;
};

class LeaveDuringModelChangeTest : public PlaneModelChangeTest,
                                   public testing::WithParamInterface<LeaveCase> {};

TEST_P(LeaveDuringModelChangeTest, EndsTheChangeWithoutTouchingWhatIsGone) {
    game::PlayerView& view = PlaneWithCamera();
    Tick();
    view.ChangePlayerModel(1);
    // Still within the 600 ms before the swap, so the change is pending when the plane or the
    // context goes.
    RealSeconds(0.3f);
    if (GetParam().contextFirst) {
        DropContext();
        // 0.3 + 0.5 = 0.8 s: the swap falls due while the plane still exists but its context is
        // gone.
        RealSeconds(0.5f);
    }
    engine::Destroy(&Player());
    RealSeconds(3.0f);
    // The camera rig outlives the plane and stays where it was.
    EXPECT_NEAR(cameraRoot->position().y, 5.0f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Leaving, LeaveDuringModelChangeTest,
                         testing::Values(LeaveCase{false, "plane_destroyed"},
                                         LeaveCase{true, "context_then_plane"}),
                         [](const testing::TestParamInfo<LeaveCase>& p) {
                             return std::string(p.param.name);
                         });

class PlaneCrashTest : public FlightTest {
protected:
    PlaneCrashTest() {
        Get<game::PauseManager>().Init();
        auto& ground = engine::GameObject::Create("Ground");
        ground.SetLayer(engine::LayerMask::NameToLayer("Ground"));
        ground.transform().SetPosition(glm::vec3(0.0f, -0.5f, 0.0f));
        // The slab is 1 high and centred at -0.5, so its top lies at y = 0.
        ground.AddComponent<engine::BoxCollider>().SetSize(glm::vec3(400.0f, 1.0f, 400.0f));
        Get<game::OnSceneViewLoadedSignal>().AddListener([this](const game::SceneInfoPtr& info) {
            if (info && info->Type == game::SceneType::LosePanel) losePanels.push_back(info);
        });
    }
    // Looks in both places a request can be: the loader's list while the panel loads, and
    // losePanels once its view has loaded. Checking one alone could miss it.
    bool LosePanelRequested() {
        for (const auto& info : Get<game::ScenesLoader>().loadingSceneInfos) {
            if (info->Type == game::SceneType::LosePanel) return true;
        }
        return !losePanels.empty();
    }
    // Shoots the plane down and lets it fall until it crashes; false when it never lands.
    bool ShootDownAndFall() {
        game::PlayerView& view = Plane();
        Tick();
        for (int i = 0; i < 3; ++i) view.TakeDamage();
        // Up to 200 frames of 0.02 s, 4 s of game time; the limit keeps a plane that misses the
        // ground from looping for ever.
        for (int i = 0; i < 200 && !view.isCollidedWithGround; ++i) Tick(1, 0.02f);
        return view.isCollidedWithGround;
    }
    // A hand-made contact with just the layer filled in, for calling OnPlaneCollided without the
    // physics.
    static engine::Collision GroundContact() {
        engine::Collision c;
        c.layer = engine::LayerMask::NameToLayer("Ground");
        return c;
    }

    std::vector<game::SceneInfoPtr> losePanels;
};

TEST_F(PlaneCrashTest, TheFallingPlaneCrashesOnceAndTheLosePanelOpensASecondOfRealTimeLater) {
    ASSERT_TRUE(ShootDownAndFall());
    game::PlayerView& view = Plane();
    EXPECT_FALSE(Player().activeSelf());
    ASSERT_TRUE(view.explosionParticle);
    // The plane's object is inactive by now and would hide its children, so the explosion has to
    // be detached from it to be seen.
    EXPECT_EQ(view.explosionParticle->parent(), nullptr);
    EXPECT_TRUE(view.explosionParticle->gameObject().activeInHierarchy());

    // More contacts of the same crash change nothing.
    view.OnPlaneCollided(GroundContact());
    view.OnPlaneCollided(GroundContact());
    // With game time stopped, the panel can open only if its delay counts real time.
    engine::Time::SetTimeScale(0.0f);
    RealSeconds(0.9f);
    EXPECT_FALSE(LosePanelRequested());
    RealSeconds(2.0f);
    ASSERT_EQ(losePanels.size(), 1u);
    // The pointer form of any_cast gives null for another type instead of throwing, so the next
    // check can report it.
    const auto* reason = std::any_cast<game::LoseReason>(&losePanels[0]->Data);
    ASSERT_NE(reason, nullptr);
    EXPECT_EQ(*reason, game::LoseReason::PlayerDied);
    EXPECT_FALSE(log().Contains("Multiple scene load attempts"));
}

TEST_F(PlaneCrashTest, GroundUnderAFlyingPlaneOrAnotherLayerUnderAFallingOneIsNoCrash) {
    game::PlayerView& view = Plane();
    Tick();
    view.OnPlaneCollided(GroundContact());
    EXPECT_FALSE(view.isCollidedWithGround);
    // Now the plane is falling, so the layer is the one thing left that can rule the crash out.
    for (int i = 0; i < 3; ++i) view.TakeDamage();
    engine::Collision roof;
    roof.layer = engine::LayerMask::NameToLayer("EnemyBuilding");
    view.OnPlaneCollided(roof);
    EXPECT_FALSE(view.isCollidedWithGround);
    EXPECT_TRUE(Player().activeSelf());
}

TEST_F(PlaneCrashTest, ThePendingLosePanelDiesWithThePlane) {
    ASSERT_TRUE(ShootDownAndFall());
    // Comes during the one second between crash and panel; the 2 s after it would be enough for a
    // surviving wait to open the panel.
    engine::Destroy(&Player());
    RealSeconds(2.0f);
    EXPECT_FALSE(LosePanelRequested());
}

}  // namespace
