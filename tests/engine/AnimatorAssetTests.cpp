/*
 * Loads the shipped animation files through the real asset loaders and checks that the controllers
 * behave as the game expects. The fixture points the resources at the source assets, and the tests
 * then load controllers by path, attach them to an Animator, fire triggers and tick. Frames of
 * 0.04 s make the state and scale at a given tick predictable, so retiming an animation can
 * require new tick counts here.
 */
#include <filesystem>

#include <gtest/gtest.h>

#include "engine/anim/AnimationModule.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

class AnimatorAssetTest : public testsupport::EngineTest {
protected:
    // Both steps must come before any Load: the root decides where paths are looked up, and the
    // loaders turn the files into animation assets.
    void SetUp() override {
        engine().resources().SetRoot(SKYSTRIKE_SOURCE_ASSETS);
        RegisterAnimationAssetLoaders(engine().resources());
    }
};

TEST_F(AnimatorAssetTest, EveryShippedAnimationLoads) {
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(SKYSTRIKE_SOURCE_ASSETS) / "anim")) {
        if (entry.path().extension() != ".json") continue;
        ++files;
        // Resource paths carry no extension, so goal.json is loaded as anim/goal.
        std::string path = "anim/" + entry.path().stem().string();
        EXPECT_TRUE(Resources::Load(path)) << path;
    }
    // Without this an empty folder would pass, since the loop would have checked nothing.
    EXPECT_GT(files, 0);
    EXPECT_TRUE(log().errors().empty()) << log().errors().front();
}

TEST_F(AnimatorAssetTest, ShippedControllersKnowTheGamesParameters) {
    struct Case {
        const char* path;
        std::vector<const char*> parameters;
    } cases[] = {{"anim/goal", {"increase", "complete"}},
                 {"anim/panel", {"closed"}},
                 {"anim/pointer", {"None", "Move", "Click", "Release"}}};
    for (const Case& c : cases) {
        auto controller = Resources::Load<AnimatorController>(c.path);
        ASSERT_TRUE(controller) << c.path;
        // FindParameter gives an index, so 0 is a valid find and a negative value means the name
        // is missing.
        for (const char* p : c.parameters) EXPECT_GE(controller->FindParameter(p), 0) << c.path << " " << p;
    }
}

// After 0.08 s the scale is near its peak, and by 0.48 s the state has returned to Idle by itself.
// Complete is different: 0.8 s after its trigger the animator is still in it, at normal scale.
TEST_F(AnimatorAssetTest, GoalElementPopsOnIncreaseAndCompletesOnce) {
    GameObject& goal = GameObject::Create("Goal");
    auto& a = goal.AddComponent<Animator>();
    a.SetController(Resources::Load<AnimatorController>("anim/goal"));
    a.SetTrigger("increase");
    Tick(2, 0.04f);
    EXPECT_TRUE(a.IsInState("Increase"));
    EXPECT_GT(goal.transform().localScale().x, 1.05f);
    Tick(10, 0.04f);
    EXPECT_TRUE(a.IsInState("Idle"));
    EXPECT_FLOAT_EQ(goal.transform().localScale().x, 1.0f);
    a.SetTrigger("complete");
    Tick(20, 0.04f);
    EXPECT_TRUE(a.IsInState("Complete"));
    EXPECT_FLOAT_EQ(goal.transform().localScale().x, 1.0f);
}

TEST_F(AnimatorAssetTest, PointerTriggersRestartTheirState) {
    GameObject& hand = GameObject::Create("Pointer");
    auto& a = hand.AddComponent<Animator>();
    a.SetController(Resources::Load<AnimatorController>("anim/pointer"));
    a.SetTrigger("Click");
    Tick(5, 0.04f);
    EXPECT_TRUE(a.IsInState("Click"));
    // Fired while Click is already playing. Had the trigger been ignored, the time would have run
    // on from the 0.2 s already played instead of falling back near zero.
    a.SetTrigger("Click");
    Tick(1, 0.04f);
    EXPECT_LT(a.normalizedTime(), 0.1f) << "clicked again: the tap starts over";
    a.SetTrigger("Move");
    Tick(1, 0.04f);
    EXPECT_TRUE(a.IsInState("Move"));
}

}  // namespace
