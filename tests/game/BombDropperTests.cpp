/*
 * Steps a bomb dropper through game time and checks when bombs fall, when the reload starts and
 * when the dropper is ready again, then the rig around it and the ring that shows the bombing
 * range. The fixture's bomb prefab notes each bomb and its time, a listener notes reload starts,
 * and RunUntil notes the frame on which a cooldown ends, so tests compare these lists with the
 * moment of the request. Expected numbers come from the level records of BombFixture: three bombs
 * at level index 0 and five at 1 and 2, 0.2 s apart, with a 2 s reload.
 */
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include <gtest/gtest.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "BombFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "game/Scenes/BombRig.h"
#include "game/Views/World/BombDropper.h"
#include "game/Views/World/BombView.h"
#include "game/Views/World/BombingArea.h"
#include "game/Views/World/SpriteRadialFill.h"

namespace {

// Frames of 0.05 s: every sum of them and of the stick's times is exact in floating point, so
// each wait ends on the very frame its time is reached and the timeline shows no rounding.
constexpr float kFrameStep = 0.05f;
// Far smaller than a frame, so an event that comes one frame early or late fails the check.
constexpr float kExact = 1e-4f;

// Each call makes a new sprite, so comparing pointers tells whether the renderer holds the stroke
// or the target.
std::shared_ptr<engine::Sprite> MakeSprite() {
    return engine::Sprite::FromTexture(std::make_shared<engine::Texture2D>(4, 4));
}

// The member initialisers run before the constructor body, so the plane and both sprites exist by
// the time the rig is attached.
class BombDropperTest : public bombtest::BombFixture {
protected:
    BombDropperTest() {
        plane.transform().SetPosition({0.0f, 0.0f, 0.0f});
        auto& dropPoint = engine::GameObject::Create("DropPoint", &plane.transform());
        // High enough that no bomb of a test lands within it.
        dropPoint.transform().SetLocalPosition({0.0f, 200.0f, 0.0f});
        dropper = game::AttachBombDropper(plane, dropPoint.transform());
        // Replaces what the rig loaded by itself, so the timeline tests do not depend on asset
        // files and each bomb is recorded.
        dropper->bombPrefab = BombPrefab();
        dropper->strokeSprite = stroke;
        dropper->targetSprite = target;
        dropper->aimRenderer->sprite = target;
        reloadToken =
            dropper->OnStartReload.AddListener([this] { reloadTimes.push_back(engine::Time::time()); });
    }

    // Steps until game time reaches `until`, noting when the dropper became ready again.
    void RunUntil(float until, const std::function<void(float)>& eachFrame = {}) {
        // The slack ends the wait when the clock is a rounding error short of `until`; without it
        // one extra frame would run.
        while (engine::Time::time() + 1e-4f < until) {
            // Sampled before the tick, so the change from cooling down to not cooling down is
            // pinned to one frame. The handle is tested each time because some tests keep running
            // after the dropper is destroyed.
            const bool wasCooldown = dropper && dropper->IsCooldown();
            Tick(1, kFrameStep);
            if (wasCooldown && dropper && !dropper->IsCooldown()) readyTimes.push_back(engine::Time::time());
            // Runs after the tick, so the callback sees the state at the end of the frame.
            if (eachFrame) eachFrame(engine::Time::time());
        }
    }

    engine::GameObject& plane = engine::GameObject::Create("Player");
    std::shared_ptr<engine::Sprite> stroke = MakeSprite();
    std::shared_ptr<engine::Sprite> target = MakeSprite();
    engine::Handle<game::BombDropper> dropper;
    ioc::ListenerToken reloadToken;
    std::vector<float> reloadTimes;
    std::vector<float> readyTimes;
};

// Counted from the request, bombs fall at 0, 0.2 and 0.4 s, the reload starts one interval after
// the last bomb at 0.6 s, and the dropper is ready at 0.6 + 2.0 = 2.6 s.
TEST_F(BombDropperTest, AStickOfThreeDropsEveryIntervalThenReloadsAndIgnoresRequestsMeanwhile) {
    Tick(1, kFrameStep);
    const float t0 = engine::Time::time();
    dropper->DropBombs();
    // No frame has passed yet: the marker must change within the DropBombs call itself.
    EXPECT_TRUE(dropper->IsDropping());
    EXPECT_EQ(dropper->aimRenderer->sprite, stroke);
    EXPECT_FALSE(dropper->bombObject->activeSelf());
    EXPECT_FLOAT_EQ(dropper->spriteRadialFill->fill, 0.0f);

    float fillAtMidReload = -1.0f;
    size_t bombsBeforeSecondRequest = 0;
    RunUntil(t0 + 3.0f, [&](float now) {
        // Half a frame of tolerance matches a single frame, as its neighbours are a whole step
        // away.
        if (std::abs(now - (t0 + 1.0f)) < kFrameStep / 2) {
            bombsBeforeSecondRequest = bombs.size();
            dropper->DropBombs();  // the drag that ends at 1.0 s
        }
        // At 1.6 s the 2 s reload is 1.0 s old, so the fill should be one half. The tolerance of
        // 0.05 below equals two frames of filling, at 0.05 / 2 = 0.025 each.
        if (std::abs(now - (t0 + 1.6f)) < kFrameStep / 2) fillAtMidReload = dropper->spriteRadialFill->fill;
    });

    // The run goes on past 2.6 s, so a request that was queued at 1.0 s instead of ignored would
    // show up as a fourth bomb.
    ASSERT_EQ(bombTimes.size(), 3u);
    EXPECT_NEAR(bombTimes[0] - t0, 0.0f, 1e-4f);
    EXPECT_NEAR(bombTimes[1] - t0, 0.2f, kExact);
    EXPECT_NEAR(bombTimes[2] - t0, 0.4f, kExact);
    ASSERT_EQ(reloadTimes.size(), 1u);
    EXPECT_NEAR(reloadTimes[0] - t0, 0.6f, kExact);
    ASSERT_EQ(readyTimes.size(), 1u);
    EXPECT_NEAR(readyTimes[0] - t0, 2.6f, kExact);
    EXPECT_EQ(bombsBeforeSecondRequest, 3u);
    EXPECT_NEAR(fillAtMidReload, 0.5f, 0.05f);

    EXPECT_FALSE(dropper->IsDropping());
    EXPECT_FALSE(dropper->IsCooldown());
    EXPECT_FLOAT_EQ(dropper->spriteRadialFill->fill, 1.0f);
    EXPECT_EQ(dropper->aimRenderer->sprite, target);
    EXPECT_TRUE(dropper->bombObject->activeSelf());
    for (const auto& bomb : bombs) EXPECT_EQ(bomb->bombLevel, 4);
}

TEST_F(BombDropperTest, BombsLeaveTheDropPointPushedDownAndAlongTheHeadingOfTheRequest) {
    plane.transform().SetEulerAngles({0.0f, 90.0f, 0.0f});  // heading +X
    dropper->DropBombs();
    plane.transform().SetEulerAngles({0.0f, 0.0f, 0.0f});  // turning later changes nothing
    // The first bomb leaves inside the call, before any frame.
    ASSERT_EQ(bombs.size(), 1u);
    EXPECT_NEAR(glm::distance(bombs[0]->transform().position(), glm::vec3(0.0f, 200.0f, 0.0f)), 0.0f, 1e-4f);
    // Passes the second release at 0.2 s but not the third at 0.4 s. That second bomb leaves after
    // the plane has turned back, so it proves that the heading was kept from the request.
    RunUntil(engine::Time::time() + 0.25f);
    ASSERT_EQ(bombs.size(), 2u);
    for (const auto& bomb : bombs) {
        const glm::vec3 v = bomb->GetComponent<engine::Rigidbody>()->velocity();
        // One step of (0, -100, 0) + 200 f on mass 1, then gravity.
        EXPECT_NEAR(v.x, game::BombDropper::kForwardForce * bombtest::kStep, 0.01f);
        EXPECT_NEAR(v.z, 0.0f, 0.01f);
        // The push alone gives -100 * 0.02 = -2, and gravity only lowers it further, so this is an
        // upper bound.
        EXPECT_LT(v.y, -game::BombDropper::kDownForce * bombtest::kStep + 0.01f);
    }
}

// Count and level follow the current record at each release. Bombs at 0 and 0.2 s have level 4;
// after the change at 0.3 s the rest fall at 0.4, 0.6 and 0.8 s with level 7.
TEST_F(BombDropperTest, ALevelUpInTheMiddleOfAStickLengthensItAndArmsTheRestWithTheNewLevel) {
    dropper->DropBombs();
    RunUntil(engine::Time::time() + 0.3f);
    ASSERT_EQ(bombs.size(), 2u);
    progress().SetPlayerLevel(1);  // five bombs of level 7 from here on
    RunUntil(engine::Time::time() + 1.5f);
    ASSERT_EQ(bombs.size(), 5u);
    EXPECT_EQ(bombs[0]->bombLevel, 4);
    EXPECT_EQ(bombs[1]->bombLevel, 4);
    for (size_t i = 2; i < bombs.size(); ++i) EXPECT_EQ(bombs[i]->bombLevel, 7) << i;
    ASSERT_EQ(reloadTimes.size(), 1u);
    // Five intervals of 0.2 s, where the old count of three would give 0.6.
    EXPECT_NEAR(reloadTimes[0] - bombTimes[0], 1.0f, kExact);
}

TEST_F(BombDropperTest, TheReloadFillStopsWhenThePlaneGoesEvenIfTheMarkerLivesOn) {
    dropper->DropBombs();
    RunUntil(engine::Time::time() + 0.7f);  // reloading: the fill is rising
    ASSERT_TRUE(dropper->IsCooldown());
    engine::Handle<game::SpriteRadialFill> fill = dropper->spriteRadialFill;
    // Detached first, or the marker would be destroyed along with the plane.
    fill->gameObject().transform().SetParent(nullptr);
    engine::Destroy(plane);
    Tick(1, kFrameStep);
    ASSERT_FALSE(dropper);
    ASSERT_TRUE(fill);
    const float frozen = fill->fill;
    // The reload began at 0.6 s, so at 0.7 s only about 0.1 / 2 = 0.05 is filled.
    EXPECT_LT(frozen, 0.2f);
    // Longer than the rest of the reload, so a fill still being driven would have reached 1.
    RunUntil(engine::Time::time() + 3.0f);
    EXPECT_FLOAT_EQ(fill->fill, frozen);
    EXPECT_EQ(bombs.size(), 3u);
    EXPECT_EQ(reloadTimes.size(), 1u);
}

TEST_F(BombDropperTest, AStickCutShortByTheDroppersRemovalReleasesNoMoreBombs) {
    dropper->DropBombs();
    RunUntil(engine::Time::time() + 0.1f);
    engine::Destroy(dropper.Get());  // the component alone: its object stays
    // Covers the releases due at 0.2 and 0.4 s and the reload due at 0.6 s, none of which may
    // happen.
    RunUntil(engine::Time::time() + 1.0f);
    ASSERT_FALSE(dropper);
    EXPECT_EQ(bombs.size(), 1u);
    EXPECT_TRUE(reloadTimes.empty());
}

TEST_F(BombDropperTest, TheRigBuildsTheMarkerAndTheRingFlatOnTheGround) {
    ASSERT_TRUE(dropper->aimRenderer);
    ASSERT_TRUE(dropper->spriteRadialFill);
    ASSERT_TRUE(dropper->bombingArea);
    ASSERT_TRUE(dropper->bombObject);
    EXPECT_EQ(dropper->dropPoint->gameObject().name, "DropPoint");
    EXPECT_NE(dropper->bombingArea->gameObject().GetComponent<game::BombingArea>(), nullptr);
    const glm::vec3 up(0.0f, 1.0f, 0.0f);
    // A sprite faces -Z: lying flat, that is the sky.
    EXPECT_NEAR(glm::dot(-dropper->aimRenderer->transform().forward(), up), 1.0f, 1e-4f);
    EXPECT_NEAR(glm::dot(-dropper->bombingArea->forward(), up), 1.0f, 1e-4f);
    EXPECT_NEAR(dropper->aimRenderer->transform().position().y, 0.0f, 0.1f);
}

// Holds with or without the asset files in place: each path is either loaded or named in the log,
// and loading must agree with whether Resources finds the file.
TEST_F(BombDropperTest, EachAssetOfTheRigIsLoadedOrReportedByItsPath) {
    // The fixture's own rig may have logged the same paths, which would count as reports by the
    // new one.
    log().Clear();
    auto& other = engine::GameObject::Create("OtherPlane");
    game::BombDropper& fresh = game::AttachBombDropper(other, other.transform());
    const engine::SpriteRenderer* fillRenderer =
        fresh.spriteRadialFill->gameObject().GetComponent<engine::SpriteRenderer>();
    const engine::SpriteRenderer* ringRenderer =
        fresh.bombingArea->gameObject().GetComponent<engine::SpriteRenderer>();
    const struct {
        const char* path;
        bool loaded;
    } assets[] = {{game::kBombPrefabPath, fresh.bombPrefab != nullptr},
                  {game::kAimStrokeSpritePath, fresh.strokeSprite != nullptr},
                  {game::kAimTargetSpritePath, fresh.targetSprite != nullptr},
                  {game::kAimFillSpritePath, fillRenderer->sprite != nullptr},
                  {game::kRangeRingSpritePath, ringRenderer->sprite != nullptr}};
    for (const auto& asset : assets) {
        // On two bools, not equal means exactly one is true: a loaded asset must not be reported,
        // a failed one must be.
        EXPECT_NE(asset.loaded, log().Contains(asset.path)) << asset.path;
        EXPECT_EQ(asset.loaded, engine::Resources::Locate(asset.path).found()) << asset.path;
    }
}

class BombingAreaTest : public bombtest::BombFixture {
protected:
    engine::GameObject& plane = engine::GameObject::Create("Plane");
    engine::GameObject& ringObj = engine::GameObject::Create("Ring", &plane.transform());
    engine::GameObject& visualObj = engine::GameObject::Create("Visual", &plane.transform());
};

// The visual takes the range itself and the ring takes the range less radiusDifference: 1.0 and
// 0.75 at level index 0, then 2.0 and 1.75 at level index 2.
TEST_F(BombingAreaTest, TheRingKeepsItsStartRotationAndShowsTheRangeOfTheCurrentLevel) {
    ringObj.transform().SetEulerAngles({90.0f, 0.0f, 0.0f});
    const glm::quat start = ringObj.transform().rotation();
    auto& area = ringObj.AddComponent<game::BombingArea>();
    area.bombDropperVisual = &visualObj.transform();
    area.radiusDifference = 0.25f;
    Tick(1, kFrameStep);
    EXPECT_EQ(area.startRotation, start);
    EXPECT_NEAR(ringObj.transform().localScale().x, 0.75f, 1e-5f);
    EXPECT_NEAR(visualObj.transform().localScale().z, 1.0f, 1e-5f);

    // The plane turns and banks; the ring does not, and a level-up widens it.
    plane.transform().SetEulerAngles({0.0f, 70.0f, 25.0f});
    progress().SetPlayerLevel(2);
    Tick(1, kFrameStep);
    const glm::quat now = ringObj.transform().rotation();
    // A quaternion and its negative describe the same rotation, hence the absolute value.
    EXPECT_NEAR(std::abs(glm::dot(now, start)), 1.0f, 1e-5f);
    EXPECT_EQ(ringObj.transform().localScale(), glm::vec3(1.75f));
    EXPECT_EQ(visualObj.transform().localScale(), glm::vec3(2.0f));
}

}  // namespace
