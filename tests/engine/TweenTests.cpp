/*
 * Runs tweens and sequences frame by frame and checks values, callback order and lifetimes at
 * known times. A test builds a tween whose getter and setter reach a fixture field, a local or a
 * component, advances frames with Tick and compares the result, exactly where the step size allows
 * it. Named callbacks write to one shared event list, so their order is compared as a whole.
 * Setters often hold references to locals, so no frame may run a live tween once its locals are
 * gone.
 */
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "support/EngineTest.h"

using engine::Ease;
using engine::LoopType;
using engine::Tween;
using engine::Tweens;

namespace {

// Steps of 0.25 s add up exactly in binary, so expected values are exact.
constexpr float kStep = 0.25f;

// Runs hooks from inside the frame loop.
class Probe : public engine::Component {
public:
    // Either hook may stay empty; the checks below matter because calling an empty std::function
    // throws.
    std::function<void()> onUpdate;
    std::function<void()> onLateUpdate;
    void Update() override {
        if (onUpdate) onUpdate();
    }
    void LateUpdate() override {
        if (onLateUpdate) onLateUpdate();
    }
};

// A value that a tween's setter writes through a raw pointer: if a tween ever touches it after
// its object is gone, the sanitizer sees it.
class Box : public engine::Component {
public:
    float value = 0.0f;
};

// gtest builds a new fixture for each test, so x starts at 0 and the event list starts empty.
// Tweens made by Linear share x: a second one starts from whatever the first has left there.
class TweenTest : public testsupport::EngineTest {
protected:
    // A linear float tween of `x` from its present value to `end`.
    Tween Linear(float end, float duration) {
        // The ease is set by hand because the default is OutQuad, which would give 0.4375 instead
        // of 0.25 after a quarter of the way.
        return Tweens::To([this] { return x; }, [this](float v) { x = v; }, end, duration)
            .SetEase(Ease::Linear);
    }
    std::vector<std::string> events;
    // The name is captured by value, so the callback can outlive the string it was made from.
    std::function<void()> Note(std::string what) {
        return [this, what] { events.push_back(what); };
    }
    float x = 0.0f;
};

TEST_F(TweenTest, FirstStepComesOnTheNextFrameByThatFramesDelta) {
    Linear(1.0f, 1.0f);
    EXPECT_EQ(x, 0.0f);
    Tick(1, kStep);
    EXPECT_EQ(x, 0.25f) << "made between frames: one delta on the next frame";

    // The seen values start at -1 so that a hook that never ran can't be mistaken for one that saw
    // y at 0.
    float y = 0.0f, seenInUpdate = -1.0f, seenInLate = -1.0f;
    auto& probe = engine::GameObject::Create("probe").AddComponent<Probe>();
    int frame = 0;
    probe.onUpdate = [&] {
        ++frame;
        // Only the first Update makes the tween; otherwise each frame would add another one
        // writing to y.
        if (frame == 1) {
            Tweens::To([&] { return y; }, [&](float v) { y = v; }, 1.0f, 1.0f).SetEase(Ease::Linear);
        }
        seenInUpdate = y;
    };
    probe.onLateUpdate = [&] { seenInLate = y; };
    Tick(1, kStep);
    EXPECT_EQ(y, 0.0f) << "made during Update: not advanced in the same frame";
    Tick(1, kStep);
    EXPECT_EQ(seenInUpdate, 0.0f) << "tweens run after Update";
    EXPECT_EQ(seenInLate, 0.25f) << "and before LateUpdate";
}

TEST_F(TweenTest, EasedValuesAtKnownTimesWithOutQuadAsDefault) {
    struct Case {
        // When false, SetEase is not called and the ease field is ignored, which is how the
        // default gets tested.
        bool setEase;
        Ease ease;
        int steps;  // of 0.25 s over a 1 s tween from 0 to 10
        float expected;
    };
    // Expected values are 10 times the ease at progress steps / 4. OutQuad at 0.25 is 1 - 0.75^2 =
    // 0.4375, InOutQuad at 0.25 is 2 * 0.25^2 = 0.125, and OutCubic at 0.5 is 1 - 0.5^3 = 0.875.
    // InBack goes below 0 because it pulls back before it moves forward.
    const Case cases[] = {
        {false, Ease::Linear, 2, 7.5f},  // the default is OutQuad: 1 - 0.5^2
        {false, Ease::Linear, 1, 4.375f},     {true, Ease::Linear, 1, 2.5f},
        {true, Ease::InQuad, 2, 2.5f},        {true, Ease::InOutQuad, 1, 1.25f},
        {true, Ease::OutCubic, 2, 8.75f},     {true, Ease::InBack, 2, -0.876975f},
        {true, Ease::OutBounce, 2, 7.65625f}, {true, Ease::InOutSine, 2, 5.0f},
    };
    for (const Case& c : cases) {
        float v = 0.0f;
        Tween t = Tweens::To([&] { return v; }, [&](float n) { v = n; }, 10.0f, 1.0f);
        if (c.setEase) t.SetEase(c.ease);
        Tick(c.steps, kStep);
        EXPECT_NEAR(v, c.expected, 1e-4f) << engine::ToString(c.ease) << " after " << c.steps << " steps";
        // The tween is only part of the way and its setter refers to v, which goes out of scope
        // here; left alive, it would write to a dead local in the next case's frames.
        t.Kill();
    }
}

TEST_F(TweenTest, BackEaseOvershootParameter) {
    float v = 0.0f;
    Tweens::To([&] { return v; }, [&](float n) { v = n; }, 1.0f, 1.0f).SetEase(Ease::InBack, 2.5f);
    Tick(2, kStep);
    // InBack is t^2 * ((s + 1) * t - s) with overshoot s: at t = 0.5 and s = 2.5 that is 0.25 *
    // (1.75 - 2.5) = -0.1875.
    EXPECT_NEAR(v, -0.1875f, 1e-5f);
}

TEST_F(TweenTest, DelayThenStartValueReadWhenTheDelayEnds) {
    Linear(10.0f, 1.0f).SetDelay(0.5f).OnStart(Note("start"));
    Tick(1, kStep);
    EXPECT_TRUE(events.empty());
    x = 6.0f;  // moved by someone else during the delay
    // The delay is used up exactly here, with no time left over: OnStart fires and the start value
    // is read as 6, but x does not move yet. Had the start been read when the tween was made, the
    // next step would give 2.5 instead of 7.
    Tick(1, kStep);
    EXPECT_EQ(events, std::vector<std::string>{"start"});
    EXPECT_EQ(x, 6.0f);
    Tick(1, kStep);
    EXPECT_EQ(x, 7.0f) << "from 6 to 10 over 1 s, a quarter of the way";
}

TEST_F(TweenTest, DelayedCallFiresAfterItsSecondsNotBefore) {
    int calls = 0;
    // The last argument picks the clock: false counts game time, true counts real time.
    Tweens::DelayedCall(
        0.3f, [&] { ++calls; }, false);
    Tick(2, 0.1f);
    EXPECT_EQ(calls, 0);
    // Neither 0.1 nor 0.3 is exact in binary, so the sum may end a hair short of the delay;
    // compared strictly, the call could come a frame late.
    Tick(1, 0.1f);
    EXPECT_EQ(calls, 1) << "three float steps of 0.1 land within rounding of 0.3";
    // The call fires once and is then done; further frames must not repeat it.
    Tick(5, 0.1f);
    EXPECT_EQ(calls, 1);

    int next = 0;
    Tweens::DelayedCall(
        0.0f, [&] { ++next; }, true);
    EXPECT_EQ(next, 0) << "never inside the call that makes it";
    Tick(1, 0.1f);
    EXPECT_EQ(next, 1);
}

TEST_F(TweenTest, GameTimeStopsAtTimeScaleZeroRealTimeRunsOn) {
    float game = 0.0f, real = 0.0f;
    int gameCalls = 0, realCalls = 0;
    Tweens::To([&] { return game; }, [&](float v) { game = v; }, 1.0f, 1.0f).SetEase(Ease::Linear);
    Tweens::To([&] { return real; }, [&](float v) { real = v; }, 1.0f, 1.0f)
        .SetEase(Ease::Linear)
        .SetRealTime();
    Tweens::DelayedCall(
        0.5f, [&] { ++gameCalls; }, false);
    Tweens::DelayedCall(
        0.5f, [&] { ++realCalls; }, true);
    // The scale changes after the tweens are made, so it has to be applied frame by frame and not
    // fixed at creation.
    engine::Time::SetTimeScale(0.0f);
    Tick(2, kStep);
    EXPECT_EQ(game, 0.0f);
    EXPECT_EQ(real, 0.5f);
    EXPECT_EQ(gameCalls, 0);
    EXPECT_EQ(realCalls, 1);
    engine::Time::SetTimeScale(2.0f);
    // One step of 0.25 s at scale 2 is 0.5 s of game time, which takes the game tween from 0 to
    // 0.5 and uses up the whole delay of the game call. The real-time tween advances by the plain
    // 0.25.
    Tick(1, kStep);
    EXPECT_EQ(game, 0.5f) << "game time runs at the time scale";
    EXPECT_EQ(real, 0.75f);
    EXPECT_EQ(gameCalls, 1);
}

TEST_F(TweenTest, KillWithoutCompletingCallsOnlyOnKill) {
    Tween t = Linear(1.0f, 1.0f).OnUpdate(Note("update")).OnComplete(Note("complete")).OnKill(Note("kill"));
    Tick(1, kStep);
    // Drops the update noted during the first frame, so the list shows only what Kill itself
    // calls.
    events.clear();
    t.Kill();
    EXPECT_EQ(events, std::vector<std::string>{"kill"});
    EXPECT_EQ(x, 0.25f);
    EXPECT_FALSE(t.IsActive());
    Tick(2, kStep);
    EXPECT_EQ(x, 0.25f);
    EXPECT_EQ(events.size(), 1u);
}

TEST_F(TweenTest, KillCompletingJumpsToTheEndThenCompletesThenKills) {
    Tween t = Linear(1.0f, 1.0f)
                  .OnStart(Note("start"))
                  .OnUpdate(Note("update"))
                  .OnComplete(Note("complete"))
                  .OnKill(Note("kill"));
    // No frame has run, so the start value has not been read yet. Completing has to go through the
    // start first, and the callbacks then come in the same order as in a normal run.
    t.Kill(true);
    EXPECT_EQ(x, 1.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"start", "update", "complete", "kill"}))
        << "a tween that had not started starts first";
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, NaturalEndTakesTheExactEndValueAndDies) {
    Tween t = Linear(1.0f, 1.0f).SetEase(Ease::OutBack).OnComplete(Note("complete")).OnKill(Note("kill"));
    // At progress 0.75 OutBack gives about 1.064, above the end value.
    Tick(3, kStep);
    EXPECT_GT(x, 1.0f) << "OutBack overshoots before the end";
    Tick(1, kStep);
    // Exact equality holds because the last step lands on the end value itself and not on a
    // rounded result of the ease.
    EXPECT_EQ(x, 1.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"complete", "kill"}));
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, RewindRestoresStartValuesAndPausesWithoutCallbacks) {
    int updates = 0;
    Tween t = Linear(1.0f, 1.0f).SetDelay(0.25f).OnUpdate([&] { ++updates; });
    // The first step goes to the delay and the other two move x to 0.5.
    Tick(3, kStep);
    EXPECT_EQ(x, 0.5f);
    int before = updates;
    // The start value is written back through the setter, but OnUpdate stays silent. The tween
    // stays alive and paused, so frames do nothing until Play.
    t.Rewind();
    EXPECT_EQ(x, 0.0f);
    EXPECT_EQ(updates, before);
    EXPECT_TRUE(t.IsActive());
    EXPECT_FALSE(t.IsPlaying());
    Tick(2, kStep);
    EXPECT_EQ(x, 0.0f);
    t.Play();
    Tick(1, kStep);
    EXPECT_EQ(x, 0.0f) << "the delay is rewound too";
    Tick(1, kStep);
    EXPECT_EQ(x, 0.25f);
}

TEST_F(TweenTest, RestartLoopsAndYoyoLoops) {
    struct Case {
        LoopType type;
        std::vector<float> expected;  // after each 0.25 s step
    };
    // At 1 s the first loop ends and the second begins: Restart already shows the new loop's 0,
    // while Yoyo turns round at 1. Restart therefore finishes at 1 and Yoyo back at 0. The ninth
    // value repeats the eighth to show that nothing moves after completion.
    const Case cases[] = {
        {LoopType::Restart, {0.25f, 0.5f, 0.75f, 0.0f, 0.25f, 0.5f, 0.75f, 1.0f, 1.0f}},
        {LoopType::Yoyo, {0.25f, 0.5f, 0.75f, 1.0f, 0.75f, 0.5f, 0.25f, 0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        // The Restart case leaves x at 1, and Linear takes its start from x.
        x = 0.0f;
        int steps = 0;
        bool completed = false;
        Tween t = Linear(1.0f, 1.0f).SetLoops(2, c.type).OnStepComplete([&] { ++steps; }).OnComplete([&] {
            completed = true;
        });
        for (size_t i = 0; i < c.expected.size(); ++i) {
            Tick(1, kStep);
            EXPECT_EQ(x, c.expected[i]) << "step " << i << (c.type == LoopType::Yoyo ? " yoyo" : " restart");
        }
        // The last loop counts as a step too, so two loops give two calls and not one.
        EXPECT_EQ(steps, 2);
        EXPECT_TRUE(completed);
        EXPECT_FALSE(t.IsActive());
    }
}

TEST_F(TweenTest, EndlessLoopsRunUntilKilledAndCompleteEndsTheLoop) {
    Tween t = Linear(1.0f, 1.0f).SetLoops(-1, LoopType::Restart);
    // 41 steps are 10.25 s: ten whole loops and a quarter of the eleventh.
    Tick(41, kStep);
    EXPECT_TRUE(t.IsActive());
    EXPECT_EQ(t.completedLoops(), 10);
    EXPECT_EQ(x, 0.25f);
    // An endless tween has no final loop to jump to, so completing it ends the present loop at its
    // end value.
    t.Kill(true);
    EXPECT_EQ(x, 1.0f);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, PauseAndPlay) {
    Tween t = Linear(1.0f, 1.0f);
    Tick(1, kStep);
    t.Pause();
    EXPECT_FALSE(t.IsPlaying());
    Tick(3, kStep);
    EXPECT_EQ(x, 0.25f);
    t.Play();
    Tick(1, kStep);
    EXPECT_EQ(x, 0.5f);
    // The three paused frames are not counted in the elapsed time.
    EXPECT_FLOAT_EQ(t.elapsed(), 0.5f);
}

TEST_F(TweenTest, NoAutoKillKeepsACompletedTweenForRestart) {
    Tween t = Linear(1.0f, 0.5f).SetAutoKill(false).OnComplete(Note("complete"));
    // Two steps finish the tween; the third shows that a completed tween that is kept alive does
    // not complete again, since the list at the end holds one entry per run.
    Tick(3, kStep);
    EXPECT_EQ(x, 1.0f);
    EXPECT_TRUE(t.IsActive());
    EXPECT_TRUE(t.IsComplete());
    // Restart writes the start value back at once, before the next frame, and plays again without
    // a call to Play.
    t.Restart();
    EXPECT_EQ(x, 0.0f);
    Tick(1, kStep);
    EXPECT_EQ(x, 0.5f);
    Tick(1, kStep);
    EXPECT_EQ(events, (std::vector<std::string>{"complete", "complete"}));
    // With auto kill off, nothing but an explicit kill ends the tween.
    t.Kill();
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, FromAppliesTheGivenValueAtOnceAndPlaysToThePresentOne) {
    x = 4.0f;
    // From swaps the ends: the present 4 becomes the end, and the given 0 is written to x right
    // here, before any frame.
    Linear(0.0f, 1.0f).From();
    EXPECT_EQ(x, 0.0f);
    Tick(2, kStep);
    EXPECT_EQ(x, 2.0f);
    Tick(2, kStep);
    EXPECT_EQ(x, 4.0f);
}

TEST_F(TweenTest, RelativeEndIsAddedToTheStartValue) {
    x = 3.0f;
    // The end is 3 + 2 = 5; without SetRelative the tween would go down to 2.
    Linear(2.0f, 1.0f).SetRelative();
    Tick(4, kStep);
    EXPECT_EQ(x, 5.0f);
}

TEST_F(TweenTest, CurveEase) {
    // Progress 0.5 maps to 1.0 on this curve: the tween is at its end value halfway.
    Linear(10.0f, 1.0f).SetEase(engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 2.0f));
    Tick(2, kStep);
    EXPECT_NEAR(x, 10.0f, 1e-4f);
}

TEST_F(TweenTest, VectorColourAndRotationTweens) {
    glm::vec4 colour(1, 1, 1, 1);
    Tweens::To([&] { return colour; }, [&](glm::vec4 c) { colour = c; }, glm::vec4(0, 0.5f, 1, 0), 1.0f)
        .SetEase(Ease::Linear);
    auto& obj = engine::GameObject::Create("spinner");
    engine::TweenLocalRotation(obj.transform(), glm::vec3(0, 90, 0), 1.0f).SetEase(Ease::Linear);
    engine::TweenLocalPosition(obj.transform(), glm::vec3(4, 0, -2), 1.0f).SetEase(Ease::Linear);
    engine::TweenScale(obj.transform(), 3.0f, 1.0f).SetEase(Ease::Linear);
    Tick(2, kStep);
    // Each component moves on its own, halfway from 1 to its end; halves and quarters are exact in
    // binary, so equality works.
    EXPECT_EQ(colour, glm::vec4(0.5f, 0.75f, 1.0f, 0.5f));
    // Half of a yaw of 90 is a yaw of 45. The rotations are compared by the angle between them,
    // with a tolerance, because quaternion maths rounds.
    EXPECT_NEAR(engine::math::Angle(obj.transform().localRotation(), engine::math::Euler(0, 45, 0)), 0.0f,
                0.01f);
    EXPECT_EQ(obj.transform().localPosition(), glm::vec3(2, 0, -1));
    EXPECT_EQ(obj.transform().localScale(), glm::vec3(2.0f));
    Tick(2, kStep);
    EXPECT_NEAR(engine::math::Angle(obj.transform().localRotation(), engine::math::Euler(0, 90, 0)), 0.0f,
                0.01f);
}

TEST_F(TweenTest, WorldHeightTweenLeavesTheOtherAxesFree) {
    auto& obj = engine::GameObject::Create("rig");
    obj.transform().SetPosition({1, 2, 3});
    engine::TweenPositionY(obj.transform(), 6.0f, 1.0f).SetEase(Ease::Linear);
    Tick(2, kStep);
    // Moves x while the height tween is halfway. The tween must write only y into the current
    // position; one that kept the whole start vector would pull x back to 1.
    obj.transform().SetPosition(obj.transform().position() + glm::vec3(10, 0, 0));
    Tick(2, kStep);
    EXPECT_EQ(obj.transform().position(), glm::vec3(11, 6, 3));
}

TEST_F(TweenTest, LinkedTweenDiesWithItsObjectAndNeverTouchesItAgain) {
    auto& obj = engine::GameObject::Create("marker");
    Box* box = &obj.AddComponent<Box>();
    // The setter counts late writes before it touches the box, so a stray call shows up in the
    // result even where no sanitizer is running.
    int writesAfterDestroy = 0;
    bool destroyed = false;
    Tween t = Tweens::To([box] { return box->value; },
                         [box, &destroyed, &writesAfterDestroy](float v) {
                             if (destroyed) ++writesAfterDestroy;
                             box->value = v;  // raw pointer on purpose: the link must guard it
                         },
                         1.0f, 1.0f)
                  .SetLink(obj)
                  .OnComplete(Note("complete"))
                  .OnKill(Note("kill"));
    auto& other = engine::GameObject::Create("cube");
    Tween onTransform =
        engine::TweenLocalPosition(other.transform(), glm::vec3(1, 0, 0), 1.0f).OnKill(Note("kill2"));
    Tick(1, kStep);
    // Destroying the object kills the linked tween without completing it, so the event list gets
    // the two kills and no complete.
    engine::Destroy(obj);
    engine::Destroy(other);
    Tick(1, kStep);  // objects are freed at the end of this frame
    destroyed = true;
    Tick(1, kStep);
    EXPECT_EQ(writesAfterDestroy, 0);
    EXPECT_FALSE(t.IsActive());
    EXPECT_FALSE(onTransform.IsActive()) << "transform tweens are linked to their object";
    EXPECT_EQ(events, (std::vector<std::string>{"kill", "kill2"}));
    t.Kill(true);  // a dead handle: nothing happens
    EXPECT_EQ(writesAfterDestroy, 0);
}

TEST_F(TweenTest, LinkedTweenInsideASequenceIsDroppedButTheSequenceGoesOn) {
    auto& obj = engine::GameObject::Create("element");
    Box* box = &obj.AddComponent<Box>();
    bool gone = false;
    int badWrites = 0;
    // The sequence is a 1 s linked tween followed by a 0.5 s tween of x, so losing the first child
    // must not stop the second.
    engine::Sequence seq = Tweens::Sequence();
    seq.Append(Tweens::To([box] { return box->value; },
                          [box, &gone, &badWrites](float v) {
                              if (gone) ++badWrites;
                              box->value = v;
                          },
                          1.0f, 1.0f)
                   .SetLink(obj)
                   .OnKill(Note("child killed")))
        .Append(Linear(1.0f, 0.5f))
        .OnComplete(Note("sequence complete"));
    Tick(1, kStep);
    engine::Destroy(obj);
    Tick(1, kStep);
    gone = true;
    // Two more seconds are enough for the 1.5 s sequence to finish, whether or not the dropped
    // child's time still counts.
    Tick(8, kStep);
    EXPECT_EQ(badWrites, 0);
    EXPECT_EQ(x, 1.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"child killed", "sequence complete"}));
}

TEST_F(TweenTest, KillByTargetAndById) {
    // Only the addresses of these two serve, as target keys; their values are never read.
    int a = 0, b = 0;
    float va = 0, vb = 0, vc = 0;
    Tweens::To([&] { return va; }, [&](float v) { va = v; }, 1.0f, 1.0f).SetTarget(&a);
    Tweens::DelayedCall(0.5f, Note("call on a"), false).SetTarget(&a);
    Tween onB = Tweens::To([&] { return vb; }, [&](float v) { vb = v; }, 1.0f, 1.0f).SetTarget(&b).SetId(7);
    Tween byId = Tweens::To([&] { return vc; }, [&](float v) { vc = v; }, 1.0f, 1.0f).SetId(7);
    EXPECT_TRUE(Tweens::IsTweening(&a));
    // A delayed call can carry a target like a tween, so both it and the tween of va are counted.
    EXPECT_EQ(Tweens::Kill(&a), 2);
    EXPECT_FALSE(Tweens::IsTweening(&a));
    EXPECT_TRUE(onB.IsActive());
    Tick(2, kStep);
    EXPECT_EQ(va, 0.0f);
    EXPECT_TRUE(events.empty());
    // Killing with completion jumps to the end first, so vb is 1 although only half its time has
    // passed.
    EXPECT_EQ(Tweens::Kill(&b, true), 1);
    EXPECT_EQ(vb, 1.0f);
    // Two tweens were given id 7, but onB is already dead, so one remains to be counted.
    EXPECT_EQ(Tweens::KillById(7), 1);
    EXPECT_FALSE(byId.IsActive());
    EXPECT_EQ(Tweens::Kill(nullptr), 0);
}

TEST_F(TweenTest, KillAllTakesSequencesAndTheirTweensAlong) {
    Tween loose = Linear(1.0f, 1.0f).OnKill(Note("loose"));
    float y = 0.0f;
    Tween inner = Tweens::To([&] { return y; }, [&](float v) { y = v; }, 1.0f, 1.0f).OnKill(Note("inner"));
    engine::Sequence seq = Tweens::Sequence().Append(inner).OnKill(Note("sequence"));
    Tweens::DelayedCall(1.0f, Note("never"), true);
    Tick(1, kStep);
    // The three are the loose tween, the sequence and the delayed call. The inner tween belongs to
    // the sequence and is not counted, yet its OnKill still runs, and before the sequence's own.
    // The delayed call is dropped without firing.
    EXPECT_EQ(Tweens::KillAll(), 3);
    EXPECT_FALSE(loose.IsActive());
    EXPECT_FALSE(inner.IsActive());
    EXPECT_FALSE(seq.IsActive());
    EXPECT_EQ(events, (std::vector<std::string>{"loose", "inner", "sequence"}));
    Tick(8, kStep);
    EXPECT_EQ(events.size(), 3u);
    auto* m = Tweens::Manager();
    EXPECT_EQ(m->tweenCount(), 0);
    EXPECT_EQ(m->sequenceCount(), 0);
}

TEST_F(TweenTest, KillAllCompletingFiresEveryOnComplete) {
    Linear(5.0f, 1.0f).OnComplete(Note("tween"));
    Tweens::DelayedCall(3.0f, Note("call"), false);
    // Completing a delayed call means firing it now, although none of its 3 s have passed.
    EXPECT_EQ(Tweens::KillAll(true), 2);
    EXPECT_EQ(x, 5.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"tween", "call"}));
}

TEST_F(TweenTest, HandlesStaySafeAfterDeathAndSlotReuse) {
    Tween first = Linear(1.0f, 0.25f);
    Tick(2, kStep);
    EXPECT_FALSE(first.IsActive());
    float y = 0.0f;
    // The freed slot is reused: the old handle must not reach the new tween.
    Tween second = Tweens::To([&] { return y; }, [&](float v) { y = v; }, 1.0f, 1.0f).SetEase(Ease::Linear);
    // If these calls reached the new tween in the reused slot, it would be dead, paused, looping
    // three times or already at its end. The checks below rule this out: it is active, has its
    // single loop, and has moved one step to 0.25.
    first.Kill();
    first.Pause();
    first.SetLoops(3).SetDelay(2.0f).OnComplete(Note("wrong"));
    first.Complete();
    first.Rewind();
    EXPECT_TRUE(second.IsActive());
    EXPECT_EQ(second.loops(), 1);
    EXPECT_EQ(first.elapsed(), 0.0f);
    Tick(1, kStep);
    EXPECT_EQ(y, 0.25f);
    // A handle that was never given a tween acts like a dead one: calls on it do nothing.
    Tween none;
    none.Kill(true);
    EXPECT_FALSE(none.IsActive());
    EXPECT_FALSE(none == second);
}

TEST_F(TweenTest, HandlesDoNotReachAnotherEnginesTweens) {
    Tween mine = Linear(1.0f, 1.0f);
    {
        // Constructing an engine makes it the current one, and handles are looked up in the
        // current engine. Once the inner scope ends the first engine is current again, and mine is
        // still alive because the Kill in between found nothing.
        engine::Engine other;
        EXPECT_FALSE(mine.IsActive()) << "another engine is current";
        mine.Kill();
        Tween theirs = Tweens::To([] { return 0.0f; }, [](float) {}, 1.0f, 1.0f);
        EXPECT_TRUE(theirs.IsActive());
    }
    EXPECT_TRUE(mine.IsActive());
}

TEST_F(TweenTest, CapacityGrowsBeyondItsSizeWithOneWarning) {
    Tweens::SetCapacity(4, 1);
    auto* m = Tweens::Manager();
    // The pool may hold more slots than were asked for, so the test reads the real number and goes
    // 50 beyond it to force growth.
    const int pooled = m->pooledSlots();
    // The tweens refer to the elements, so this vector must keep its size while they run.
    std::vector<float> values(static_cast<size_t>(pooled) + 50, 0.0f);
    for (float& v : values) Tweens::To([&v] { return v; }, [&v](float n) { v = n; }, 1.0f, 0.5f);
    Tweens::Sequence().AppendInterval(0.1f);
    Tweens::Sequence().AppendInterval(0.1f);
    EXPECT_EQ(m->tweenCount(), static_cast<int>(values.size()));
    EXPECT_EQ(m->sequenceCount(), 2);
    // Tweens and sequences draw on the same slots: 50 tweens over the pooled number plus two
    // sequences make 52 more.
    EXPECT_GE(m->pooledSlots(), pooled + 52);
    // Both capacities are exceeded, yet the log holds a single warning.
    EXPECT_EQ(log().warnings().size(), 1u);
    Tick(2, kStep);
    for (float v : values) EXPECT_EQ(v, 1.0f);
    EXPECT_EQ(m->tweenCount(), 0);

    Tweens::SetCapacity(3000, 200);
    EXPECT_EQ(m->tweenCapacity(), 3000);
    // The request covers both kinds: 3000 tweens and 200 sequences.
    EXPECT_GE(m->pooledSlots(), 3200);
}

TEST_F(TweenTest, CallbacksMayKillAndCreateTweensDuringTheUpdate) {
    float y = 0.0f;
    // Declared first so that the callbacks can capture them by reference; they are assigned later
    // and read only when a callback runs.
    Tween other, follow;
    Linear(1.0f, 0.5f).OnUpdate([&] { other.Kill(); }).OnComplete([&] {
        follow = Tweens::To([&] { return y; }, [&](float v) { y = v; }, 2.0f, 1.0f).SetEase(Ease::Linear);
        Tweens::KillAll();
    });
    // Made after the first, so the first one's update kills it before its own turn.
    other = Tweens::To([&] { return y; }, [&](float v) { y = v; }, 1.0f, 1.0f);
    Tick(1, kStep);
    EXPECT_FALSE(other.IsActive());
    EXPECT_EQ(y, 0.0f);
    // The first tween ends here. Its callback makes a new tween and then kills all of them,
    // including the one whose callback is running, so the update loop has to cope with its list
    // changing under it.
    Tick(1, kStep);
    EXPECT_EQ(x, 1.0f);
    EXPECT_FALSE(follow.IsActive()) << "KillAll in the callback also took the new tween";

    Tween later;
    // x is 1 by now, so this runs from 1 to 0 and ends within a single step.
    Linear(0.0f, 0.25f).OnComplete([&] {
        later = Tweens::To([&] { return y; }, [&](float v) { y = v; }, 1.0f, 1.0f).SetEase(Ease::Linear);
    });
    Tick(1, kStep);
    EXPECT_TRUE(later.IsActive());
    EXPECT_EQ(y, 0.0f) << "made during the update: first step next frame";
    Tick(1, kStep);
    EXPECT_EQ(y, 0.25f);
}

TEST_F(TweenTest, SequenceTimingOfAppendJoinInsertIntervalAndCallbacks) {
    float y = 0.0f, z = 0.0f;
    // Holds the frame in which each callback ran; completion is noted as a negative frame to tell
    // it from the ordinary ones.
    std::vector<int> callbackFrames;
    int frame = 0;
    engine::Sequence seq = Tweens::Sequence();
    // Timeline: x runs from 0 to 1 s, and y joins at the start of x and runs to 0.5 s. The
    // interval ends at 1.5 s, where the appended callback sits, and z runs from 0.25 to 0.5 s.
    // Inserted items inside that span do not lengthen it, so the duration is 1.5.
    seq.Append(Linear(1.0f, 1.0f))
        .Join(Tweens::To([&] { return y; }, [&](float v) { y = v; }, 2.0f, 0.5f).SetEase(Ease::Linear))
        .AppendInterval(0.5f)
        .AppendCallback([&] { callbackFrames.push_back(frame); })
        .Insert(0.25f,
                Tweens::To([&] { return z; }, [&](float v) { z = v; }, 1.0f, 0.25f).SetEase(Ease::Linear))
        .InsertCallback(0.5f, [&] { callbackFrames.push_back(frame); })
        .InsertCallback(0.0f, [&] { callbackFrames.push_back(frame); })
        .OnComplete([&] { callbackFrames.push_back(-frame); });
    EXPECT_FLOAT_EQ(seq.duration(), 1.5f);

    auto step = [&] {
        ++frame;
        Tick(1, kStep);
    };
    step();
    EXPECT_EQ(x, 0.25f) << "driven by the sequence, not also on its own";
    EXPECT_EQ(y, 1.0f);
    // One step brings the sequence to 0.25 s, just where z begins, so z has started but not moved.
    EXPECT_EQ(z, 0.0f);
    step();
    EXPECT_EQ(x, 0.5f);
    EXPECT_EQ(y, 2.0f);
    EXPECT_EQ(z, 1.0f);
    step();
    step();
    EXPECT_EQ(x, 1.0f);
    step();
    EXPECT_TRUE(seq.IsActive());
    step();
    EXPECT_FALSE(seq.IsActive());
    // At a quarter second per frame, the callback at 0 fires in frame 1, the one at 0.5 in frame 2
    // and the one at 1.5 in frame 6, followed by completion in the same frame.
    EXPECT_EQ(callbackFrames, (std::vector<int>{1, 2, 6, -6}));
}

TEST_F(TweenTest, SequenceOfAnIntervalAndACallbackFiresOnItsFirstUpdate) {
    int calls = 0;
    // The whole sequence has no length, so its first update both starts and ends it; building it
    // must not fire the callback. SetRealTime on the sequence lets it run although the time scale
    // is 0.
    Tweens::Sequence().AppendInterval(0.0f).AppendCallback([&] { ++calls; }).SetRealTime();
    engine::Time::SetTimeScale(0.0f);
    EXPECT_EQ(calls, 0);
    Tick(1, kStep);
    EXPECT_EQ(calls, 1);
    Tick(3, kStep);
    EXPECT_EQ(calls, 1);

    int waited = 0;
    Tweens::Sequence().AppendInterval(0.5f).AppendCallback([&] { ++waited; }).SetRealTime();
    Tick(1, kStep);
    EXPECT_EQ(waited, 0);
    Tick(1, kStep);
    EXPECT_EQ(waited, 1) << "real time runs while the time scale is 0";
}

TEST_F(TweenTest, PrependIntervalShiftsEverything) {
    int calls = 0;
    // Though called last, PrependInterval moves what is already there: the tween runs from 0.5 to
    // 1 s and the callback sits at 1 s.
    Tweens::Sequence().Append(Linear(1.0f, 0.5f)).AppendCallback([&] { ++calls; }).PrependInterval(0.5f);
    Tick(2, kStep);
    EXPECT_EQ(x, 0.0f);
    EXPECT_EQ(calls, 0);
    Tick(1, kStep);
    EXPECT_EQ(x, 0.5f);
    Tick(1, kStep);
    EXPECT_EQ(x, 1.0f);
    EXPECT_EQ(calls, 1);
}

TEST_F(TweenTest, SequenceLoopsRestartAndYoyo) {
    struct Case {
        LoopType type;
        std::vector<float> expected;  // every 0.5 s, over A (0 to 1) then B (1 to 2)
    };
    // The sequence lasts 2 s, and B starts from the 1 that A leaves behind. At the 2 s mark
    // Restart shows 0, which needs x put back to A's start value and not just left at B's end,
    // while Yoyo stands at 2 and turns back.
    const Case cases[] = {
        {LoopType::Restart, {0.5f, 1.0f, 1.5f, 0.0f, 0.5f, 1.0f, 1.5f, 2.0f}},
        {LoopType::Yoyo, {0.5f, 1.0f, 1.5f, 2.0f, 1.5f, 1.0f, 0.5f, 0.0f}},
    };
    for (const Case& c : cases) {
        x = 0.0f;
        int starts = 0;
        engine::Sequence seq = Tweens::Sequence();
        // A callback takes no time, so A still begins at 0 after it.
        seq.InsertCallback(0.0f, [&] { ++starts; })
            .Append(Linear(1.0f, 1.0f))
            .Append(Linear(2.0f, 1.0f))
            .SetLoops(2, c.type);
        for (size_t i = 0; i < c.expected.size(); ++i) {
            Tick(2, kStep);
            EXPECT_EQ(x, c.expected[i]) << "step " << i << (c.type == LoopType::Yoyo ? " yoyo" : " restart");
        }
        EXPECT_FALSE(seq.IsActive());
        EXPECT_EQ(starts, 2) << "restart: once per loop; yoyo: on the way out and on the way back";
    }
}

TEST_F(TweenTest, RepeatingCallbackSequenceCatchesUpAfterAHitch) {
    int calls = 0;
    engine::Sequence repeat = Tweens::Sequence();
    repeat.AppendCallback([&] { ++calls; }).AppendInterval(0.125f).SetLoops(-1).SetRealTime();
    Tick(1, 0.5f);
    // One long step crosses several loops of 0.125 s and must fire the callback for each, not once
    // per frame. The second step adds the four at 0.625, 0.75, 0.875 and 1.0, which makes nine.
    EXPECT_EQ(calls, 5) << "at 0, 0.125, 0.25, 0.375 and 0.5";
    Tick(1, 0.5f);
    EXPECT_EQ(calls, 9);
    repeat.Kill();
    Tick(1, 0.5f);
    EXPECT_EQ(calls, 9);
}

TEST_F(TweenTest, NestedSequencePlaysInsideItsParent) {
    float y = 0.0f;
    engine::Sequence inner = Tweens::Sequence();
    inner.Append(Tweens::To([&] { return y; }, [&](float v) { y = v; }, 1.0f, 0.5f).SetEase(Ease::Linear))
        .AppendCallback(Note("inner end"));
    // The inner sequence is placed as one block from 0.5 to 1 s. Its end callback and the outer
    // one fall on the same moment, and the inner one goes first.
    Tweens::Sequence().Append(Linear(1.0f, 0.5f)).Append(inner).AppendCallback(Note("outer end"));
    Tick(2, kStep);
    EXPECT_EQ(x, 1.0f);
    EXPECT_EQ(y, 0.0f);
    Tick(1, kStep);
    EXPECT_EQ(y, 0.5f);
    Tick(1, kStep);
    EXPECT_EQ(y, 1.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"inner end", "outer end"}));
}

TEST_F(TweenTest, SequenceRewindRestoresInReverseAndKillCompleting) {
    float y = 0.0f;
    engine::Sequence seq = Tweens::Sequence();
    // Both tweens drive x: the first from 0 to 1, the second from the 1 it finds there to 3. After
    // 0.75 s the second is halfway, at 2.
    seq.Append(Linear(1.0f, 0.5f))
        .Append(Linear(3.0f, 0.5f))
        .Join(Tweens::To([&] { return y; }, [&](float v) { y = v; }, 1.0f, 0.5f))
        .AppendCallback(Note("end"));
    Tick(3, kStep);
    EXPECT_EQ(x, 2.0f);
    // Restoring in playing order would write 0 and then the second tween's 1, leaving x wrong;
    // going backwards writes 1 first and 0 last.
    seq.Rewind();
    EXPECT_EQ(x, 0.0f) << "the first tween's start value is restored last";
    EXPECT_EQ(y, 0.0f);
    EXPECT_TRUE(events.empty());
    // Completing from the rewound state runs the whole timeline, including the callback that had
    // not been reached.
    seq.Kill(true);
    EXPECT_EQ(x, 3.0f);
    EXPECT_EQ(y, 1.0f);
    EXPECT_EQ(events, std::vector<std::string>{"end"});
}

TEST_F(TweenTest, SequenceMisuseIsRefusedWithAMessage) {
    Tween started = Linear(1.0f, 1.0f);
    Tick(1, kStep);
    engine::Sequence seq = Tweens::Sequence();
    // A tween that has already moved cannot be given a place on a timeline; it is refused and
    // keeps running by itself.
    seq.Append(started);
    EXPECT_TRUE(log().Contains("already started playing"));
    Tween fresh = Tweens::To([] { return 0.0f; }, [](float) {}, 1.0f, 1.0f);
    seq.Append(fresh);
    engine::Sequence other = Tweens::Sequence();
    // A tween has one owner at most, so fresh stays in the first sequence, and from then on only
    // that sequence can pause it.
    other.Append(fresh);
    EXPECT_TRUE(log().Contains("already inside a sequence"));
    fresh.Pause();
    EXPECT_TRUE(log().Contains("control the sequence"));
    seq.Append(seq);
    EXPECT_TRUE(log().Contains("cannot contain itself"));
    // Starts the sequence, which fixes its timeline: the interval added after this is refused.
    Tick(1, kStep);
    seq.AppendInterval(1.0f);
    EXPECT_TRUE(log().Contains("the sequence has already started"));
    // Only fresh counts towards the duration; the refused tween, the sequence itself and the late
    // interval add nothing.
    EXPECT_FLOAT_EQ(seq.duration(), 1.0f);
    EXPECT_TRUE(started.IsActive()) << "a refused tween plays on by itself";
}

TEST_F(TweenTest, PunchSwingsAndReturnsExactlyToTheStart) {
    auto& obj = engine::GameObject::Create("bar");
    obj.transform().SetLocalScale(glm::vec3(2.0f));
    Tween t = engine::PunchScale(obj.transform(), glm::vec3(0.5f), 1.0f, 6, 1.0f);
    float largest = 0.0f, lowest = 2.0f;
    // 59 frames of 1/60 s stop just short of the 1 s duration, so the samples are taken while the
    // punch is still swinging.
    for (int i = 0; i < 59; ++i) {
        Tick(1, 1.0f / 60.0f);
        float s = obj.transform().localScale().x;
        largest = std::max(largest, s);
        lowest = std::min(lowest, s);
    }
    EXPECT_GT(largest, 2.3f);
    // The peak cannot pass the start plus the punch, 2 + 0.5, apart from rounding.
    EXPECT_LE(largest, 2.5f + 1e-4f);
    EXPECT_LT(lowest, 1.8f) << "elasticity 1 swings to the other side";
    // The float sum of sixty steps may fall a little short of 1 s, so one spare frame makes sure
    // the end is reached.
    Tick(2, 1.0f / 60.0f);
    EXPECT_EQ(obj.transform().localScale(), glm::vec3(2.0f));
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, ShakeStaysWithinStrengthAndComesToRest) {
    auto& obj = engine::GameObject::Create("camera");
    obj.transform().SetLocalPosition({1, 2, 3});
    Tween t = engine::ShakePosition(obj.transform(), 0.5f, glm::vec3(0.4f, 0.4f, 0.0f), 10, 90.0f, true);
    float farthest = 0.0f;
    for (int i = 0; i < 29; ++i) {
        Tick(1, 1.0f / 60.0f);
        glm::vec3 offset = obj.transform().localPosition() - glm::vec3(1, 2, 3);
        // The strength limits each axis by itself; with both at 0.4 the length of the offset could
        // reach about 0.57, so length is not what gets bounded.
        EXPECT_LE(std::abs(offset.x), 0.4f + 1e-5f);
        EXPECT_LE(std::abs(offset.y), 0.4f + 1e-5f);
        EXPECT_EQ(offset.z, 0.0f) << "no strength on z";
        farthest = std::max(farthest, glm::length(offset));
    }
    EXPECT_GT(farthest, 0.1f);
    Tick(2, 1.0f / 60.0f);
    EXPECT_EQ(obj.transform().localPosition(), glm::vec3(1, 2, 3));
    EXPECT_FALSE(t.IsActive());
}

// Rotation punches and shakes work on quaternions: they turn on top of the start rotation, never
// further than asked about any axis, and come back to it exactly.
TEST_F(TweenTest, RotationPunchAndShakeTurnWithinTheirDegreesAndComeBack) {
    const glm::quat start = glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 1, 0));
    auto& punched = engine::GameObject::Create("bell");
    auto& shaken = engine::GameObject::Create("sign");
    punched.transform().SetLocalRotation(start);
    shaken.transform().SetLocalRotation(start);
    Tween punch = engine::PunchRotation(punched.transform(), glm::vec3(0, 0, 20), 0.5f, 4, 0.5f);
    Tween shake = engine::ShakeRotation(shaken.transform(), 0.5f, glm::vec3(0, 0, 15), 8, 90.0f, false);
    // Multiplying by the inverse of the start leaves only the turn added on top of it, whose angle
    // is then given in degrees.
    auto degreesFromStart = [&](const engine::GameObject& obj) {
        return glm::degrees(glm::angle(glm::inverse(start) * obj.transform().localRotation()));
    };
    float punchMost = 0.0f, shakeMost = 0.0f;
    for (int i = 0; i < 29; ++i) {
        Tick(1, 1.0f / 60.0f);
        punchMost = std::max(punchMost, degreesFromStart(punched));
        shakeMost = std::max(shakeMost, degreesFromStart(shaken));
        const glm::vec3 turnAxis = glm::axis(glm::inverse(start) * shaken.transform().localRotation());
        // The axis of a tiny turn is mostly rounding noise, so it is checked only above half a
        // degree. The absolute value allows turns either way about z.
        if (degreesFromStart(shaken) > 0.5f) {
            EXPECT_NEAR(std::abs(turnAxis.z), 1.0f, 1e-3f) << "only about z";
        }
    }
    EXPECT_GT(punchMost, 10.0f);
    EXPECT_LE(punchMost, 20.0f + 1e-3f);
    EXPECT_GT(shakeMost, 5.0f);
    EXPECT_LE(shakeMost, 15.0f + 1e-3f);
    Tick(2, 1.0f / 60.0f);
    // The product with the inverse rounds, so the return to the start is checked against a small
    // bound instead of equality.
    EXPECT_LT(degreesFromStart(punched), 1e-3f);
    EXPECT_LT(degreesFromStart(shaken), 1e-3f);
    EXPECT_FALSE(punch.IsActive());
    EXPECT_FALSE(shake.IsActive());
}

TEST_F(TweenTest, RewindingAShakePutsTheObjectBackWhereItBegan) {
    auto& obj = engine::GameObject::Create("camera");
    Tween first = engine::ShakePosition(obj.transform(), 1.0f, 0.5f);
    Tick(5, 1.0f / 60.0f);
    // Stops the test here if the shake has not moved the object, since the rewind check would then
    // pass without proving anything.
    ASSERT_NE(obj.transform().localPosition(), glm::vec3(0.0f));
    first.Rewind();
    EXPECT_EQ(obj.transform().localPosition(), glm::vec3(0.0f));
    // The transform's own address is the target of its tweens, so they can be found without a
    // handle. A tween that is already rewound still counts.
    EXPECT_EQ(engine::Tweens::Rewind(&obj.transform()), 1);
    // Rewinding only pauses, so the shake would still count as tweening its target until it is
    // killed.
    first.Kill();
    EXPECT_FALSE(engine::Tweens::IsTweening(&obj.transform()));
}

TEST_F(TweenTest, MissingAccessorsAreRefusedWithAMessage) {
    // An empty getter leaves no way to read a start value, so no tween is made: the handle comes
    // back inactive and a message is logged.
    Tween t = Tweens::To(
        std::function<float()>{}, [](float) {}, 1.0f, 1.0f);
    EXPECT_FALSE(t.IsActive());
    EXPECT_TRUE(log().Contains("getter and the setter"));
}

}  // namespace
