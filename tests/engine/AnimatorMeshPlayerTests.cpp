/*
 * Poses a three-level tree of objects from two JSON clips and checks where the parts stand after a
 * counted number of ticks. The fixture builds the tree, puts a MeshAnimationPlayer on its root and
 * loads the clips. The tests then call Play, step time with Tick and read the child transforms,
 * since channels name their targets by path below the player's object. Clip time follows either
 * game time or real time, and bad names and documents show up as entries in the test log.
 */
#include <gtest/gtest.h>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/MeshAnimationPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

// Tests count time in ticks of this length: 5 ticks are 0.25 s, and 20 are one round of Idle.
constexpr float kDt = 0.05f;

// A unit whose leg steps up and down once a second while idle, and sinks while dying.
constexpr const char* kUnitClips = R"({"clips": [
  {"name": "Idle", "loop": true, "channels": [
    {"path": "Body/Leg", "property": "localPosition",
     "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 0.5, "value": [0, 1, 0]}, {"time": 1, "value": [0, 0, 0]}]},
    {"path": "Body", "property": "localEulerAngles", "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [0, 90, 0]}]}]},
  {"name": "Die", "length": 0.5, "channels": [
    {"path": "Body", "property": "localScale", "keys": [{"time": 0, "value": [1, 1, 1]}, {"time": 0.5, "value": [1, 0.2, 1]}]}]}
]})";

class AnimatorMeshPlayerTest : public testsupport::EngineTest {
protected:
    // Builds Unit/Body/Leg with the player on Unit, so the clip paths "Body" and "Body/Leg"
    // resolve from there. The object names have to match those paths.
    AnimatorMeshPlayerTest() {
        GameObject& unit = GameObject::Create("Unit");
        GameObject& body = GameObject::Create("Body", &unit.transform());
        GameObject& leg = GameObject::Create("Leg", &body.transform());
        leg_ = &leg.transform();
        body_ = &body.transform();
        player_ = &unit.AddComponent<MeshAnimationPlayer>();
        // The second argument names the source, and load errors begin with it.
        EXPECT_TRUE(player_->LoadClips(kUnitClips, "unit"));
    }
    float LegY() const { return leg_->localPosition().y; }

    Transform* leg_ = nullptr;
    Transform* body_ = nullptr;
    MeshAnimationPlayer* player_ = nullptr;
};

TEST_F(AnimatorMeshPlayerTest, MovesAChildAlongItsKeysAndPauses) {
    ASSERT_EQ(player_->clips().size(), 2u);
    EXPECT_FALSE(player_->isPlaying());
    Tick(5, kDt);
    EXPECT_EQ(LegY(), 0.0f) << "nothing moves before Play";

    ASSERT_TRUE(player_->Play("Idle"));
    EXPECT_TRUE(player_->isPlaying());
    Tick(5, kDt);  // 0.25 s
    // Half way between the keys at 0 s (y 0) and 0.5 s (y 1).
    EXPECT_NEAR(LegY(), 0.5f, 1e-4f);
    Tick(5, kDt);  // 0.5 s: the top
    EXPECT_NEAR(LegY(), 1.0f, 1e-4f);
    // The turn has its keys at 0 s and 1 s, so half of its 90 degrees is done when the leg is at
    // its top.
    EXPECT_NEAR(body_->localEulerAngles().y, 45.0f, 0.01f);

    player_->Pause();
    EXPECT_FALSE(player_->isPlaying());
    Tick(10, kDt);
    EXPECT_NEAR(LegY(), 1.0f, 1e-4f) << "frozen in its pose";
    EXPECT_NEAR(player_->time(), 0.5f, 1e-4f);

    player_->Play();  // resumes where it paused
    // Carries on from 0.5 s to 0.75 s, half way down from y 1 to y 0.
    Tick(5, kDt);
    EXPECT_NEAR(LegY(), 0.5f, 1e-4f);
    // Idle gives no length, so its last key at 1 s sets where it wraps: 1.25 s becomes 0.25 s.
    Tick(10, kDt);  // 1.25 s: looped round
    EXPECT_NEAR(LegY(), 0.5f, 1e-4f);
    EXPECT_NEAR(player_->time(), 0.25f, 1e-4f);
}

TEST_F(AnimatorMeshPlayerTest, PlayWithoutANameStartsTheDefaultClip) {
    player_->Play();
    EXPECT_EQ(player_->currentClipName(), "Idle") << "the first clip";
    player_->Stop();
    player_->defaultClip = "Die";
    // A fresh player has no current clip to resume, so a nameless Play must choose one, and
    // defaultClip makes it pass over the first clip.
    MeshAnimationPlayer& other = player_->gameObject().AddComponent<MeshAnimationPlayer>();
    other.defaultClip = "Die";
    ASSERT_TRUE(other.LoadClips(kUnitClips, "unit"));
    other.Play();
    EXPECT_EQ(other.currentClipName(), "Die");
}

TEST_F(AnimatorMeshPlayerTest, AClipThatDoesNotLoopStopsOnItsLastPose) {
    player_->Play("Die");
    Tick(5, kDt);
    // At 0.25 s of 0.5 s the scale is half way from 1 to 0.2, which is 0.6.
    EXPECT_NEAR(body_->localScale().y, 0.6f, 1e-4f);
    EXPECT_TRUE(player_->isPlaying());
    // These ticks would reach 0.75 s, past the clip's 0.5 s length.
    Tick(10, kDt);
    EXPECT_FALSE(player_->isPlaying());
    EXPECT_NEAR(body_->localScale().y, 0.2f, 1e-4f);
    player_->Play();  // an ended clip starts over
    EXPECT_EQ(player_->time(), 0.0f);
    EXPECT_TRUE(player_->isPlaying());
}

TEST_F(AnimatorMeshPlayerTest, GameTimeStopsItRealTimeDoesNot) {
    player_->Play("Idle");
    Time::SetTimeScale(0.0f);
    Tick(10, kDt);
    // With a time scale of 0 each tick adds nothing, so the comparison can be exact.
    EXPECT_EQ(player_->time(), 0.0f);
    player_->updateMode = AnimatorUpdateMode::UnscaledTime;
    Tick(5, kDt);
    EXPECT_NEAR(LegY(), 0.5f, 1e-4f);
}

TEST_F(AnimatorMeshPlayerTest, BadNamesAndBadDocumentsAreReported) {
    EXPECT_FALSE(player_->Play("Run"));
    ASSERT_EQ(log().warnings().size(), 1u);
    EXPECT_NE(log().warnings()[0].find("no clip 'Run'"), std::string::npos);

    // The channel lacks its keys. The error must lead to it by its position in the document,
    // /clips/0/channels/0.
    EXPECT_FALSE(player_->LoadClips(R"({"clips": [{"name": "X", "channels": [{"property": "localPosition"}]}]})", "x"));
    EXPECT_FALSE(player_->LoadClips("[1, 2]", "y"));
    // The two clips are those the fixture loaded.
    EXPECT_EQ(player_->clips().size(), 2u) << "nothing added from a bad document";
    auto errors = log().errors();
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0], "x: /clips/0/channels/0: missing \"keys\"");
    EXPECT_EQ(errors[1], "y: /: expected an object with a \"clips\" array");

    MeshAnimationPlayer& empty = player_->gameObject().AddComponent<MeshAnimationPlayer>();
    // With no clips there is nothing to start, which costs one more warning but no failure.
    empty.Play();
    EXPECT_FALSE(empty.isPlaying());
    EXPECT_EQ(log().warnings().size(), 2u);
}

TEST_F(AnimatorMeshPlayerTest, AMissingPartIsSkippedWithOneWarning) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = "Wave";
    clip->loop = true;
    // The tree has no Arm, while the Leg channel next to it is valid.
    clip->AddChannel("Body/Arm", AnimatedProperty::LocalPosition, {{0.0f, {0, 0, 0}}, {1.0f, {1, 0, 0}}});
    clip->AddChannel("Body/Leg", AnimatedProperty::LocalPosition, {{0.0f, {0, 0, 0}}, {1.0f, {0, 0, 2}}});
    player_->AddClip(clip);
    player_->Play("Wave");
    Tick(10, kDt);
    // 0.5 s into a 1 s move from z 0 to z 2.
    EXPECT_NEAR(leg_->localPosition().z, 1.0f, 1e-4f) << "the parts that exist still move";
    // The clip was sampled over ten ticks, yet the missing part is named once.
    ASSERT_EQ(log().warnings().size(), 1u);
    EXPECT_NE(log().warnings()[0].find("'Body/Arm'"), std::string::npos);
}

}  // namespace
