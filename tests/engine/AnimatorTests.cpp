/*
 * Drives an Animator through small state machines and checks its state, parameters and the poses
 * it writes. A controller holds parameters, states with optional clips, and transitions. Tests set
 * parameters, and a later Tick evaluates the transitions and samples the current clip onto the
 * object or its children. Controllers are built in code, parsed from JSON or loaded as assets, and
 * faulty ones are refused with a logged error. Timing matters throughout: the tick that enters a
 * state leaves it at time 0, so clip time counts from the tick after.
 */
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/anim/AnimationBindings.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

// A 1 s clip takes 20 ticks of this length, after the one that enters its state.
constexpr float kDt = 0.05f;

// Stands in for a UI group whose alpha an animation drives.
class FadeProbe final : public Component {
public:
    // The setter that the binding test registers, so the animated value arrives through a call and
    // not by writing the field.
    void SetAlpha(float a) { alpha = a; }
    float alpha = 1.0f;
};

// The length is set outright, so a clip without channels still has a duration for normalised time
// and exit times to work with.
std::shared_ptr<AnimationClip> MakeClip(const char* name, float length, bool loop = false) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = name;
    clip->loop = loop;
    clip->SetLength(length);
    return clip;
}

// Gives each test a Plane/Model/Hand tree with no Animator yet, so that a test can choose its own
// controller.
class AnimatorTest : public testsupport::EngineTest {
protected:
    AnimatorTest() {
        GameObject& root = GameObject::Create("Plane");
        GameObject& model = GameObject::Create("Model", &root.transform());
        GameObject::Create("Hand", &model.transform());
        root_ = &root;
    }
    // The controller may be refused. The Animator is returned even then, with a null controller().
    Animator& AddAnimator(std::shared_ptr<AnimatorController> c) {
        auto& a = root_->AddComponent<Animator>();
        a.SetController(std::move(c));
        return a;
    }
    // Looks the child up on each call and dereferences the result unchecked, so it relies on the
    // fixture's Model staying under the root.
    Transform& Model() { return *root_->transform().Find("Model"); }

    // Fly (no clip) ↔ Spin (one turn of the model in 1 s, back to Fly at its end), and the
    // steering states; "loop" is a trigger that no transition uses.
    static std::shared_ptr<AnimatorController> PlaneController() {
        auto c = std::make_shared<AnimatorController>();
        // Clip channels use "Model" as their path, which is the fixture's child, so this
        // controller fits only an animator on the root.
        c->name = "Plane";
        c->AddParameter("turn_left", AnimatorParameterType::Bool);
        c->AddParameter("turn_right", AnimatorParameterType::Bool);
        c->AddParameter("spin", AnimatorParameterType::Trigger);
        c->AddParameter("loop", AnimatorParameterType::Trigger);
        auto spin = MakeClip("Spin", 1.0f);
        spin->AddChannel("Model", AnimatedProperty::LocalEulerAngles, {{0.0f, {0, 0, 0}}, {1.0f, {0, 0, 360}}});
        auto left = MakeClip("Left", 0.5f);
        left->AddChannel("Model", AnimatedProperty::LocalPosition, {{0.0f, {0, 0, 0}}, {0.5f, {-1, 0, 0}}});
        // The first state added is the one an animator starts in, so Fly has to come first.
        c->AddState("Fly");
        c->AddState("Spin", spin);
        c->AddState("Left", left);
        // AddTransition returns the new transition, and its conditions have to be filled in before
        // the controller reaches an Animator, which refuses a transition that has neither a
        // condition nor an exit time.
        c->AddTransition("Fly", "Spin").conditions.push_back({"spin", AnimatorConditionMode::If});
        c->AddTransition("Fly", "Left").conditions.push_back({"turn_left", AnimatorConditionMode::If});
        c->AddTransition("Left", "Fly").conditions.push_back({"turn_left", AnimatorConditionMode::IfNot});
        // There is no condition here: the end of the clip alone takes Spin back to Fly.
        c->AddTransition("Spin", "Fly").hasExitTime = true;
        return c;
    }

    GameObject* root_ = nullptr;
};

TEST_F(AnimatorTest, ATriggerIsConsumedByTheTransitionThatUsesIt) {
    Animator& a = AddAnimator(PlaneController());
    EXPECT_TRUE(a.IsInState("Fly"));
    a.SetTrigger("spin");
    EXPECT_TRUE(a.IsTriggerSet("spin"));
    // A trigger only takes effect on a tick. Until then the state is still Fly.
    Tick(1, kDt);
    EXPECT_TRUE(a.IsInState("Spin"));
    EXPECT_FALSE(a.IsTriggerSet("spin")) << "used up by Fly → Spin";

    // Set while spinning: Spin has no transition on it, so it waits for the next Fly.
    a.SetTrigger("spin");
    // 0.5 s into the turn, so the exit time has not come and the second trigger is still waiting.
    Tick(10, kDt);
    EXPECT_TRUE(a.IsInState("Spin"));
    EXPECT_TRUE(a.IsTriggerSet("spin"));
    // 23 ticks after entry make 1.15 s. The turn ends at 1 s, Fly takes the trigger, and the few
    // ticks left over keep the new turn below 0.2.
    Tick(13, kDt);  // past the end of the turn: back to Fly, which takes the waiting trigger
    EXPECT_TRUE(a.IsInState("Spin"));
    EXPECT_LT(a.normalizedTime(), 0.2f) << "a fresh turn";
    EXPECT_FALSE(a.IsTriggerSet("spin"));
}

TEST_F(AnimatorTest, ATriggerNoTransitionUsesStaysUntilReset) {
    Animator& a = AddAnimator(PlaneController());
    a.SetTrigger("loop");
    // 1.5 s of ticks with no transition that reads the trigger. Neither time nor evaluation clears
    // it, only ResetTrigger does.
    Tick(30, kDt);
    EXPECT_TRUE(a.IsTriggerSet("loop"));
    EXPECT_TRUE(a.IsInState("Fly"));
    a.ResetTrigger("loop");
    EXPECT_FALSE(a.IsTriggerSet("loop"));
}

TEST_F(AnimatorTest, BoolsMoveBetweenStatesBothWays) {
    Animator& a = AddAnimator(PlaneController());
    a.SetBool("turn_left", true);
    EXPECT_TRUE(a.GetBool("turn_left"));
    Tick(1, kDt);
    EXPECT_TRUE(a.IsInState("Left"));
    // 1 s, twice the length of the Left clip. It does not loop, so it holds its last key at x -1.
    Tick(20, kDt);
    EXPECT_TRUE(a.IsInState("Left")) << "a bool holds, unlike a trigger";
    EXPECT_NEAR(Model().localPosition().x, -1.0f, 1e-5f) << "the clip's last pose";
    // Left goes back on IfNot, so clearing the bool is what lets it leave.
    a.SetBool("turn_left", false);
    Tick(1, kDt);
    EXPECT_TRUE(a.IsInState("Fly"));
}

TEST_F(AnimatorTest, ExitTimeWaitsForTheEndOfTheClipAndTheClipTurnsTheChild) {
    Animator& a = AddAnimator(PlaneController());
    a.SetTrigger("spin");
    Tick(1, kDt);  // enters Spin
    Tick(10, kDt);  // 0.5 s into the turn
    EXPECT_NEAR(a.normalizedTime(), 0.5f, 1e-4f);
    // Half of the 360 degree turn.
    EXPECT_NEAR(Model().localEulerAngles().z, 180.0f, 0.01f);
    // 18 ticks since entry, still short of the exit at 1 s.
    Tick(8, kDt);  // 0.9 s
    EXPECT_TRUE(a.IsInState("Spin"));
    Tick(3, kDt);  // 1.05 s
    EXPECT_TRUE(a.IsInState("Fly"));
    // Fly has no clip, so the model keeps the pose Spin left. That pose is 360 degrees, which
    // reads back as 0.
    EXPECT_NEAR(Model().localEulerAngles().z, 0.0f, 0.01f) << "the turn's last key is a full turn";
}

TEST_F(AnimatorTest, TransitionsBlendOverTheirDuration) {
    auto c = std::make_shared<AnimatorController>();
    c->AddParameter("go", AnimatorParameterType::Trigger);
    // Both clips hold one constant key, so the position under test depends on the blend weight
    // alone: x is 0 in A and 10 in B.
    auto at0 = MakeClip("At0", 1.0f, true);
    at0->AddChannel("Model", AnimatedProperty::LocalPosition, {{0.0f, {0, 0, 0}}});
    auto at10 = MakeClip("At10", 1.0f, true);
    at10->AddChannel("Model", AnimatedProperty::LocalPosition, {{0.0f, {10, 0, 0}}});
    c->AddState("A", at0);
    c->AddState("B", at10);
    auto& t = c->AddTransition("A", "B");
    t.conditions.push_back({"go", AnimatorConditionMode::If});
    // With a duration the two states overlap for that long. Transitions that leave it unset switch
    // within a single tick in these tests.
    t.duration = 1.0f;
    Animator& a = AddAnimator(c);
    Tick(1, kDt);
    a.SetTrigger("go");
    Tick(1, kDt);  // starts blending
    EXPECT_TRUE(a.isInTransition());
    EXPECT_EQ(a.GetNextStateName(), "B");
    // The tick that started the blend left its weight at 0. Ten more make 0.5 s of 1 s, and half
    // of 10 is 5.
    Tick(10, kDt);
    EXPECT_NEAR(Model().localPosition().x, 5.0f, 1e-4f) << "half way through a 1 s blend";
    // The blend reaches its full second here, and B becomes the current state instead of the next
    // one.
    Tick(10, kDt);
    EXPECT_FALSE(a.isInTransition());
    EXPECT_TRUE(a.IsInState("B"));
    EXPECT_NEAR(Model().localPosition().x, 10.0f, 1e-5f);
}

TEST_F(AnimatorTest, NamedFloatsReachComponentsThroughBindings) {
    // Ties the name "alpha" to a setter on FadeProbe. The registration is made through static
    // functions and not on the fixture, so its id is kept to undo it at the end of the test.
    int id = AnimationBindings::RegisterFloat<FadeProbe>("alpha", &FadeProbe::SetAlpha);
    auto& probe = root_->AddComponent<FadeProbe>();
    auto c = std::make_shared<AnimatorController>();
    c->AddParameter("closed", AnimatorParameterType::Trigger);
    auto fade = MakeClip("Fade", 1.0f);
    // A Float channel carries its number in the first component of each key's value, here from 1
    // down to 0. The last argument is the name under which the setter was registered.
    fade->AddChannel("", AnimatedProperty::Float, {{0.0f, {1, 0, 0}}, {1.0f, {0, 0, 0}}}, "alpha");
    c->AddState("Open");
    c->AddState("Closed", fade);
    c->AddTransition("Open", "Closed").conditions.push_back({"closed", AnimatorConditionMode::If});
    Animator& a = AddAnimator(c);
    // Without this the time scale of 0 below would hold the animator still.
    a.updateMode = AnimatorUpdateMode::UnscaledTime;

    Time::SetTimeScale(0.0f);  // a paused game: the panel still closes
    a.SetTrigger("closed");
    // Enters Closed. The fade starts counting with the next tick.
    Tick(1, kDt);
    Tick(10, kDt);
    EXPECT_NEAR(probe.alpha, 0.5f, 1e-4f);
    // 1.5 s in all on a 1 s clip that does not loop, so the value rests at its last key.
    Tick(20, kDt);
    EXPECT_NEAR(probe.alpha, 0.0f, 1e-6f);
    AnimationBindings::Unregister(id);
}

TEST_F(AnimatorTest, GameTimeAnimatorStandsStillWhilePaused) {
    Animator& a = AddAnimator(PlaneController());
    a.SetTrigger("spin");
    // One tick to enter Spin and four into the turn, about 0.2 of it.
    Tick(5, kDt);
    float before = a.normalizedTime();
    Time::SetTimeScale(0.0f);
    // 2 s of real time. Had the turn gone on, its exit time would have led back to Fly.
    Tick(40, kDt);
    EXPECT_EQ(a.normalizedTime(), before);
    EXPECT_TRUE(a.IsInState("Spin"));
}

TEST_F(AnimatorTest, FloatChannelWithoutATakerWarnsOnce) {
    auto c = std::make_shared<AnimatorController>();
    auto fade = MakeClip("Fade", 1.0f);
    // No component binding is registered under "glow", so the channel has nowhere to deliver its
    // value.
    fade->AddChannel("", AnimatedProperty::Float, {{0.0f, {1, 0, 0}}}, "glow");
    c->AddState("Glow", fade);
    AddAnimator(c);
    // Ten ticks sample the channel again and again, but its missing taker is reported once.
    Tick(10, kDt);
    ASSERT_EQ(log().warnings().size(), 1u);
    EXPECT_NE(log().warnings()[0].find("\"glow\""), std::string::npos);
}

TEST_F(AnimatorTest, ActiveFlagsOfChildrenFollowTheirKeys) {
    auto c = std::make_shared<AnimatorController>();
    auto tap = MakeClip("Click", 1.0f, true);
    // An Active channel also uses the first component: 1 switches the object on and 0 switches it
    // off, here in the second half of each round.
    tap->AddChannel("Model/Hand", AnimatedProperty::Active, {{0.0f, {1, 0, 0}}, {0.5f, {0, 0, 0}}});
    c->AddState("Click", tap);
    AddAnimator(c);
    // Taken once while the hand is active, so the checks below read the same object whether it is
    // on or off.
    GameObject& hand = Model().Find("Hand")->gameObject();
    // Click is the starting state, so no tick is spent on entering it: four ticks are 0.2 s.
    Tick(4, kDt);
    EXPECT_TRUE(hand.activeSelf());
    Tick(8, kDt);  // 0.6 s
    EXPECT_FALSE(hand.activeSelf());
    Tick(10, kDt);  // 1.1 s: looped round
    EXPECT_TRUE(hand.activeSelf());
}

TEST_F(AnimatorTest, IntAndFloatConditions) {
    auto c = std::make_shared<AnimatorController>();
    c->AddParameter("level", AnimatorParameterType::Int);
    // Starts at 1, so the speed condition below 0.5 does not hold until a test lowers it.
    c->AddParameter("speed", AnimatorParameterType::Float, 1.0f);
    c->AddState("Idle");
    c->AddState("Big");
    c->AddState("Exact");
    c->AddState("Slow");
    // The order of these three transitions matters. Level 3 with speed 0.25 meets both the first
    // and the third, and the expected state is Big because it was added first. Greater is strict,
    // so level 2 goes past it to Exact.
    c->AddTransition("Idle", "Big").conditions.push_back({"level", AnimatorConditionMode::Greater, 2.0f});
    c->AddTransition("Idle", "Exact").conditions.push_back({"level", AnimatorConditionMode::Equals, 2.0f});
    c->AddTransition("Idle", "Slow").conditions.push_back({"speed", AnimatorConditionMode::Less, 0.5f});
    // The way back needs a level below 0, which no case uses, so the state reached in a case stays
    // put for its check.
    for (auto* s : {"Big", "Exact", "Slow"}) c->AddTransition(s, "Idle").conditions.push_back({"level", AnimatorConditionMode::Less, 0.0f});
    Animator& a = AddAnimator(c);
    struct Case {
        int level;
        float speed;
        const char* state;
    } cases[] = {{0, 1.0f, "Idle"}, {2, 1.0f, "Exact"}, {3, 1.0f, "Big"}, {1, 0.25f, "Slow"}, {3, 0.25f, "Big"}};
    for (const Case& k : cases) {
        // Returns to Idle without a transition. Otherwise the state reached in the case before
        // would carry over.
        a.Play("Idle");
        a.SetInteger("level", k.level);
        a.SetFloat("speed", k.speed);
        Tick(1, kDt);
        EXPECT_TRUE(a.IsInState(k.state)) << "level " << k.level << " speed " << k.speed << " gave "
                                          << a.GetCurrentStateName();
    }
    // Play changes the state but not the parameters, so the values of the last case are still
    // there.
    EXPECT_EQ(a.GetInteger("level"), 3);
    EXPECT_FLOAT_EQ(a.GetFloat("speed"), 0.25f);
}

TEST_F(AnimatorTest, AnyStateTransitionDoesNotRestartItsOwnState) {
    auto c = std::make_shared<AnimatorController>();
    // Parameters and states have separate names, so a bool and a state can both be called "Idle".
    c->AddParameter("Idle", AnimatorParameterType::Bool);
    c->AddParameter("Die", AnimatorParameterType::Bool);
    c->AddState("Start");
    c->AddState("Idle", MakeClip("IdleLoop", 1.0f, true));
    c->AddState("Die", MakeClip("Fall", 1.0f));
    c->AddTransition("Start", "Idle").conditions.push_back({"Idle", AnimatorConditionMode::If});
    // An any-state transition is considered from whichever state is current, which includes Die
    // itself while its bool stays true.
    c->AddAnyStateTransition("Die").conditions.push_back({"Die", AnimatorConditionMode::If});
    Animator& a = AddAnimator(c);
    // Parameters can be addressed by hash as well as by name.
    a.SetBool(Animator::StringToHash("Idle"), true);
    Tick(1, kDt);
    EXPECT_TRUE(a.IsInState("Idle"));
    a.SetBool(Animator::StringToHash("Die"), true);
    Tick(1, kDt);
    EXPECT_TRUE(a.IsInState("Die"));
    Tick(10, kDt);
    EXPECT_TRUE(a.IsInState("Die"));
    // Ten ticks into a 1 s clip. If the transition fired again on each tick, this would stay near
    // 0.
    EXPECT_NEAR(a.normalizedTime(), 0.5f, 1e-4f) << "not re-entered every frame";
}

TEST_F(AnimatorTest, MisuseIsReportedOnceAndReadsAreSafe) {
    Animator& a = AddAnimator(PlaneController());
    // Setting the unknown name twice and then reading it adds up to one warning, not three.
    a.SetBool("turn_up", true);
    a.SetBool("turn_up", true);
    EXPECT_FALSE(a.GetBool("turn_up"));
    // A mismatched type leaves the parameter alone. Reading it as an int gives 0 and adds no
    // second warning.
    a.SetInteger("spin", 3);  // a trigger, not an int
    EXPECT_EQ(a.GetInteger("spin"), 0);
    // An unknown state leaves the current one running.
    a.Play("Barrel");
    EXPECT_TRUE(a.IsInState("Fly"));
    auto w = log().warnings();
    // One entry for each kind of mistake, in the order they were first made.
    ASSERT_EQ(w.size(), 3u);
    EXPECT_NE(w[0].find("no parameter 'turn_up'"), std::string::npos);
    EXPECT_NE(w[1].find("'spin' is a Trigger"), std::string::npos);
    EXPECT_NE(w[2].find("no state 'Barrel'"), std::string::npos);
    EXPECT_FALSE(a.HasParameter("turn_up"));
    // Declared in the controller although no transition reads it.
    EXPECT_TRUE(a.HasParameter("turn_right"));
}

TEST_F(AnimatorTest, PlayJumpsToAStateAtANormalisedTime) {
    Animator& a = AddAnimator(PlaneController());
    // Takes effect at once, without a tick. The second argument is a fraction of the clip, so 0.25
    // is a quarter turn.
    a.Play("Spin", 0.25f);
    EXPECT_TRUE(a.IsInState("Spin"));
    EXPECT_FLOAT_EQ(a.normalizedTime(), 0.25f);
    Tick(1, kDt);
    // One tick adds 0.05 of the 1 s clip to 0.25, and 0.3 of 360 degrees is 108.
    EXPECT_NEAR(Model().localEulerAngles().z, 0.3f * 360.0f, 0.01f);
}

TEST_F(AnimatorTest, DisablingResetsStateAndParametersUnlessKept) {
    Animator& a = AddAnimator(PlaneController());
    a.SetBool("turn_left", true);
    Tick(1, kDt);
    ASSERT_TRUE(a.IsInState("Left"));
    // Switching the object off and on is enough to reset it: no tick runs between the two calls.
    root_->SetActive(false);
    root_->SetActive(true);
    EXPECT_TRUE(a.IsInState("Fly"));
    EXPECT_FALSE(a.GetBool("turn_left"));

    // From here the same steps are repeated with the reset turned off, starting from Fly with the
    // bool cleared.
    a.keepStateOnDisable = true;
    a.SetBool("turn_left", true);
    Tick(1, kDt);
    // This time the component is disabled and not its object, and ticks pass meanwhile.
    a.SetEnabled(false);
    Tick(5, kDt);
    a.SetEnabled(true);
    EXPECT_TRUE(a.IsInState("Left"));
    EXPECT_TRUE(a.GetBool("turn_left"));
}

TEST_F(AnimatorTest, InvalidControllersAreRefused) {
    auto c = std::make_shared<AnimatorController>();
    c->name = "Broken";
    c->AddState("A");
    c->AddState("B");
    c->AddTransition("A", "B");  // no condition, no exit time
    Animator& a = AddAnimator(c);
    // The refused controller is not kept, so the animator has none.
    EXPECT_EQ(a.controller(), nullptr);
    auto e = log().errors();
    // First the fault itself, then the notice that the controller was not set on the animator.
    ASSERT_EQ(e.size(), 2u);
    EXPECT_NE(e[0].find("would fire every frame"), std::string::npos);
    EXPECT_NE(e[1].find("not set"), std::string::npos);
}

// Serves two tests, one parsing it directly and one loading it from disk. Pop swells the root to
// 1.2 at 0.1 s and is back at 1 by 0.2 s. Done switches Model off at 0.4 s, and "active" keys take
// booleans here. The condition on "increase" leaves out its mode, which then counts as If.
constexpr const char* kGoalController = R"({
  "name": "Goal",
  "parameters": [
    {"name": "increase", "type": "Trigger"},
    {"name": "complete", "type": "Trigger"}
  ],
  "clips": [
    {"name": "Pop", "length": 0.2, "channels": [
      {"path": "", "property": "localScale", "keys": [
        {"time": 0, "value": [1, 1, 1]}, {"time": 0.1, "value": [1.2, 1.2, 1.2]}, {"time": 0.2, "value": [1, 1, 1]}]}]},
    {"name": "Done", "length": 0.5, "channels": [
      {"path": "Model", "property": "active", "keys": [{"time": 0, "value": true}, {"time": 0.4, "value": false}]}]}
  ],
  "states": [
    {"name": "Idle", "transitions": [
      {"to": "Increase", "conditions": [{"parameter": "increase"}]},
      {"to": "Complete", "conditions": [{"parameter": "complete", "mode": "If"}], "duration": 0}]},
    {"name": "Increase", "clip": "Pop", "transitions": [{"to": "Idle", "hasExitTime": true, "exitTime": 1}]},
    {"name": "Complete", "clip": "Done"}
  ],
  "defaultState": "Idle"
})";

TEST_F(AnimatorTest, JsonControllerLoadsAndRuns) {
    // The second argument is the source name used in error messages. A null result means the text
    // was rejected.
    auto c = AnimatorController::FromJson(kGoalController, "goal test");
    ASSERT_TRUE(c);
    EXPECT_EQ(c->name, "Goal");
    EXPECT_EQ(c->parameters.size(), 2u);
    Animator& a = AddAnimator(c);
    a.SetTrigger("increase");
    // Enters Increase. Pop's time starts with the following tick.
    Tick(1, kDt);
    EXPECT_TRUE(a.IsInState("Increase"));
    Tick(2, kDt);  // 0.1 s: the top of the pop
    EXPECT_NEAR(root_->transform().localScale().x, 1.2f, 1e-4f);
    // 0.25 s, past the 0.2 s clip, so the exit time at 1, the clip's end, has led back to Idle.
    Tick(3, kDt);
    EXPECT_NEAR(root_->transform().localScale().x, 1.0f, 1e-4f) << "the pop's last key stays";
    EXPECT_TRUE(a.IsInState("Idle"));
    a.SetTrigger("complete");
    // One tick to enter Complete and nine into its clip, 0.45 s, just after the key at 0.4 s that
    // switches the model off.
    Tick(10, kDt);
    EXPECT_TRUE(a.IsInState("Complete"));
    EXPECT_FALSE(Model().gameObject().activeSelf());
    EXPECT_TRUE(log().errors().empty());
}

TEST_F(AnimatorTest, TheGamesParameterNamesCanAllBeExpressed) {
    // Parameters need no transition that uses them, so a single state without a clip makes a valid
    // controller.
    auto c = AnimatorController::FromJson(R"({
      "parameters": [
        {"name": "turn_left", "type": "Bool"}, {"name": "turn_right", "type": "Bool"},
        {"name": "spin", "type": "Trigger"}, {"name": "loop", "type": "Trigger"},
        {"name": "increase", "type": "Trigger"}, {"name": "complete", "type": "Trigger"},
        {"name": "closed", "type": "Trigger"}, {"name": "Idle", "type": "Bool"}, {"name": "Die", "type": "Bool"},
        {"name": "None", "type": "Trigger"}, {"name": "Move", "type": "Trigger"},
        {"name": "Click", "type": "Trigger"}, {"name": "Release", "type": "Trigger"}
      ],
      "states": [{"name": "Any"}]
    })", "names");
    ASSERT_TRUE(c);
    Animator& a = AddAnimator(c);
    // No tick runs, so each trigger is still set when it is read back.
    for (const char* trigger : {"spin", "loop", "increase", "complete", "closed", "None", "Move", "Click", "Release"}) {
        a.SetTrigger(trigger);
        EXPECT_TRUE(a.IsTriggerSet(trigger)) << trigger;
    }
    for (const char* flag : {"turn_left", "turn_right", "Idle", "Die"}) {
        a.SetBool(flag, true);
        EXPECT_TRUE(a.GetBool(flag)) << flag;
    }
    // A name that was missing or of the wrong type would have left a warning.
    EXPECT_TRUE(log().warnings().empty());
}

TEST_F(AnimatorTest, MalformedControllersAreRejectedWithTheirFault) {
    // The json member is a std::string because the last case is assembled at run time. 1e999
    // overflows the parser, while 1e300 parses but does not fit a 32-bit float, so they fail with
    // different messages. In the nesting case the text before the brackets takes 6 columns and the
    // outer object is level 1, so the 128th bracket, at column 134, opens level 129.
    struct Case {
        std::string json;
        const char* fault;
    } cases[] = {
        {R"({"states": [{"name": "A"}],)", "not JSON"},
        {R"({"parameters": []})", "missing \"states\""},
        {R"({"states": []})", "no states"},
        {R"({"states": [{"name": "A", "transitons": []}]})", "unknown member \"transitons\""},
        {R"({"states": [{"name": "A", "transitions": [{"to": "B", "hasExitTime": true}]}]})",
         "unknown state \"B\""},
        {R"({"states": [{"name": "A", "transitions": [{"to": "A", "conditions": [{"parameter": "go"}]}]}]})",
         "unknown parameter \"go\""},
        {R"({"parameters": [{"name": "n", "type": "Int"}],
             "states": [{"name": "A", "transitions": [{"to": "A", "conditions": [{"parameter": "n"}]}]}]})",
         "mode If does not fit Int"},
        {R"({"parameters": [{"name": "n", "type": "Integer"}], "states": [{"name": "A"}]})", "unknown type \"Integer\""},
        {R"({"states": [{"name": "A", "transitions": [{"to": "A"}]}]})", "would fire every frame"},
        {R"({"states": [{"name": "A", "clip": "Nope"}]})", "no clip named \"Nope\""},
        {R"({"clips": [{"name": "C", "channels": [{"property": "localScale", "keys": []}]}], "states": [{"name": "A"}]})",
         "\"keys\" is empty"},
        {R"({"clips": [{"name": "C", "channels": [{"property": "localScale", "keys": [{"time": 0, "value": "big"}]}]}],
             "states": [{"name": "A"}]})",
         "\"value\" must be"},
        {R"({"states": [{"name": "A"}, {"name": "A"}]})", "state \"A\" is defined twice"},
        {R"({"states": [{"name": "A"}], "defaultState": "B"})", "default state \"B\" does not exist"},
        {R"({"states": [{"name": "A", "speed": 1e999}]})", "bad.json:1:36: number overflow parsing '1e999'"},
        {R"({"states": [{"name": "A", "speed": -1e300}]})", "bad.json: /states/0: \"speed\" is out of 32-bit float range"},
        {R"({"parameters": [{"name": "n", "type": "Float", "default": 1e300}], "states": [{"name": "A"}]})",
         "bad.json: /parameters/0/default: must be a number or a boolean"},
        {R"({"x": )" + std::string(100000, '[') + std::string(100000, ']') + R"(, "states": [{"name": "A"}]})",
         "bad.json:1:134: nested deeper than 128 levels"},
    };
    for (const Case& k : cases) {
        // Emptied for each case, so the count below covers one document only.
        log().Clear();
        EXPECT_EQ(AnimatorController::FromJson(k.json, "bad.json"), nullptr) << k.fault;
        auto errors = log().errors();
        ASSERT_EQ(errors.size(), 1u) << k.fault;
        // A search limited to position 0 matches only at the start, so this checks that the
        // message begins with the source name.
        EXPECT_EQ(errors[0].rfind("bad.json:", 0), 0u) << errors[0];
        EXPECT_NE(errors[0].find(k.fault), std::string::npos) << "expected \"" << k.fault << "\" in: " << errors[0];
    }
}

TEST_F(AnimatorTest, ControllersLoadFromAssetsByPath) {
    auto root = std::filesystem::path(SKYSTRIKE_BINARY_DIR) / "test_assets" / "AnimatorControllersLoadFromAssetsByPath";
    // Clears what an interrupted earlier run may have left, so only the two files written below
    // exist.
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "anim");
    // The temporary stream closes at the end of the statement, so the file is complete before it
    // is loaded.
    std::ofstream(root / "anim" / "goal.json") << kGoalController;
    std::ofstream(root / "anim" / "bad.json") << "{\"states\": 3}";
    engine().resources().SetRoot(root);
    // The returned system is not used. The call comes before the loads so that the animation
    // system exists by then.
    engine().system<AnimationSystem>();

    // Asset paths are relative to the root set above and leave off the .json ending.
    auto c = Resources::Load<AnimatorController>("anim/goal");
    ASSERT_TRUE(c);
    EXPECT_EQ(c->name, "Goal") << "the name in the file; the path only when it has none";
    // States are indexed from 0 in document order, and Increase is the second.
    EXPECT_EQ(c->FindState("Increase"), 1);
    EXPECT_EQ(Resources::Load<AnimatorController>("anim/bad"), nullptr);
    ASSERT_EQ(log().errors().size(), 1u);
    EXPECT_NE(log().errors()[0].find("\"states\" must be an array"), std::string::npos);
    std::filesystem::remove_all(root);
}

}  // namespace
