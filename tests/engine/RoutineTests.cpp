/*
 * Checks when coroutine routines run relative to the frame loop. Each test starts routines on a
 * component, advances frames with Tick and reads progress from a vector or counter that the
 * routine writes. A routine runs up to its first co_await inside StartRoutine, so totals include
 * that step as well as the ticks. The lambdas are named locals because a coroutine reaches its
 * captures through the closure, which must outlive it.
 */
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

struct Host : Component {};

class RoutineTest : public testsupport::EngineTest {
protected:
    Host& host = GameObject::Create("host").AddComponent<Host>();
    std::vector<std::string> steps;
};

TEST_F(RoutineTest, FirstStepRunsInsideStartRoutine) {
    auto r = [](std::vector<std::string>& s) -> Routine {
        s.push_back("first");
        co_await NextFrame{};
        s.push_back("second");
    };
    RoutineHandle h = host.StartRoutine(r(steps));
    EXPECT_EQ(steps, (std::vector<std::string>{"first"}));
    EXPECT_TRUE(engine().routines().IsRunning(h));
    Tick();
    EXPECT_EQ(steps.size(), 2u);
    EXPECT_FALSE(engine().routines().IsRunning(h));
}

TEST_F(RoutineTest, GameTimeWaitsStandStillAtTimeScaleZeroRealTimeDoNot) {
    auto game = [](std::vector<std::string>& s) -> Routine {
        co_await WaitSeconds{1.0f};
        s.push_back("game");
    };
    auto real = [](std::vector<std::string>& s) -> Routine {
        co_await WaitRealSeconds{1.0f};
        s.push_back("real");
    };
    host.StartRoutine(game(steps));
    host.StartRoutine(real(steps));
    // At scale 0, 70 ticks of 1/60 s add about 1.17 s of real time and no game time, so only the
    // real wait ends.
    Time::SetTimeScale(0.0f);
    Tick(70, 1.0f / 60.0f);
    EXPECT_EQ(steps, (std::vector<std::string>{"real"}));
    Time::SetTimeScale(2.0f);
    // At scale 2 a tick adds 1/30 s of game time: 29 ticks give 0.97 s and 31 give 1.03 s.
    // Checking on both sides of tick 30 keeps rounding out of the result.
    Tick(29, 1.0f / 60.0f);
    EXPECT_EQ(steps.size(), 1u);
    Tick(2, 1.0f / 60.0f);
    EXPECT_EQ(steps, (std::vector<std::string>{"real", "game"}));
}

TEST_F(RoutineTest, AWaitOfWholeFramesResumesInItsLastFrameDespiteFloatSteps) {
    auto r = [](std::vector<std::string>& s, bool realTime) -> Routine {
        for (int i = 0; i < 3; ++i) {
            if (realTime) {
                co_await WaitRealSeconds{0.2f};
            } else {
                co_await WaitSeconds{0.2f};
            }
            s.push_back(std::to_string(Time::frameCount()));
        }
    };
    std::vector<std::string> real;
    host.StartRoutine(r(steps, false));
    host.StartRoutine(r(real, true));
    // A wait of 0.2 s is ten steps of 0.02 s, but neither number is exact in float, so a plain sum
    // could fall short and resume in frame 11.
    Tick(30, 0.02f);
    EXPECT_EQ(steps, (std::vector<std::string>{"10", "20", "30"}));
    EXPECT_EQ(real, (std::vector<std::string>{"10", "20", "30"}));
}

TEST_F(RoutineTest, DiesWithItsObjectAndCanBeStopped) {
    auto forever = [](int& n) -> Routine {
        for (;;) {
            ++n;
            co_await NextFrame{};
        }
    };
    int a = 0, b = 0;
    RoutineHandle ha = host.StartRoutine(forever(a));
    auto& other = GameObject::Create("other").AddComponent<Host>();
    other.StartRoutine(forever(b));
    Tick(3);
    // One run inside StartRoutine plus one in each of three ticks makes 4.
    EXPECT_EQ(a, 4);
    EXPECT_EQ(b, 4);
    host.StopRoutine(ha);
    Destroy(&other.gameObject());
    Tick(3);
    EXPECT_EQ(a, 4);
    EXPECT_EQ(b, 5) << "ran once more in the frame of the destroy, then never";
    EXPECT_EQ(engine().routines().activeCount(), 0u);
}

TEST_F(RoutineTest, WaitUntilNestedRoutinesAndEndOfFrame) {
    bool flag = false;
    auto child = [](std::vector<std::string>& s) -> Routine {
        s.push_back("child start");
        co_await NextFrame{};
        s.push_back("child end");
    };
    auto parent = [&](std::vector<std::string>& s) -> Routine {
        co_await WaitUntil{[&] { return flag; }};
        s.push_back("flag");
        co_await child(s);
        s.push_back("after child");
        co_await EndOfFrame{};
        s.push_back("end of frame " + std::to_string(Time::frameCount()));
    };
    host.StartRoutine(parent(steps));
    Tick(3);
    EXPECT_TRUE(steps.empty());
    flag = true;
    Tick();
    EXPECT_EQ(steps, (std::vector<std::string>{"flag", "child start"}));
    Tick();
    // The parent resumes in the same frame its child ends, so the last three entries all come from
    // the fifth tick.
    EXPECT_EQ(steps, (std::vector<std::string>{"flag", "child start", "child end", "after child", "end of frame 5"}));
}

TEST_F(RoutineTest, RoutineStoppingItselfAndThrowingAreContained) {
    RoutineHandle self;
    auto stopper = [&](std::vector<std::string>& s) -> Routine {
        // self is assigned only when StartRoutine returns, after the first step has run, so the
        // routine must wait a frame before it can use the handle.
        co_await NextFrame{};
        host.StopRoutine(self);
        // Stopping does not cut the running step short; it takes hold at the next co_await.
        s.push_back("after stop");
        co_await NextFrame{};
        s.push_back("never");
    };
    self = host.StartRoutine(stopper(steps));
    auto thrower = []() -> Routine {
        co_await NextFrame{};
        throw std::runtime_error("boom");
    };
    host.StartRoutine(thrower());
    Tick(3);
    EXPECT_EQ(steps, (std::vector<std::string>{"after stop"}));
    EXPECT_TRUE(log().Contains("Routine failed: boom"));
    EXPECT_EQ(engine().routines().activeCount(), 0u);
}

}  // namespace
