/*
 * Pins down a countdown timer's life: play, ticks, end, cancel, added time and its listeners. The
 * fixture puts one timer on a new game object, and the tests drive it frame by frame, reading its
 * state and counting the events it raises. Time reaching zero and the end being raised fall on
 * different frames, so several tests add one extra tick before they expect OnEnd.
 */
#include <optional>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/Utils/Timer.h"
#include "support/EngineTest.h"

namespace {

// Quarter seconds are exact in binary, so the countdowns below land on 0 exactly.
constexpr float kStep = 0.25f;

class TimerTest : public testsupport::EngineTest {
protected:
    TimerTest() {
        timer = &engine::GameObject::Create("Game").AddComponent<game::Timer>();
        timer->Initialize("Game");
    }
    // The cast drops a fraction, so pass multiples of kStep: 90 s gives 360 frames, while 0.3 s
    // would give a single one.
    void Seconds(float seconds) { Tick(static_cast<int>(seconds / kStep), kStep); }

    game::Timer* timer = nullptr;
    int ends = 0;
    int ticks = 0;
};

TEST_F(TimerTest, EndsOnTheFrameAfterTheTickThatReachesZero) {
    timer->OnEnd.Add([this] { ++ends; });
    timer->Play(90.0f);
    EXPECT_FLOAT_EQ(timer->TimeLeft(), 90.0f);
    EXPECT_FLOAT_EQ(timer->Progress(), 1.0f);
    Seconds(90.0f);
    EXPECT_FLOAT_EQ(timer->TimeLeft(), 0.0f);
    EXPECT_EQ(ends, 0);
    Tick(1, kStep);
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(timer->IsEnd());
    EXPECT_FALSE(timer->running());
    Seconds(5.0f);
    EXPECT_EQ(ends, 1);
}

TEST_F(TimerTest, StandsStillWhileTimeScaleIsZeroButKeepsTicking) {
    timer->OnTick.Add([this] { ++ticks; });
    timer->Play(10.0f);
    engine::Time::SetTimeScale(0.0f);
    Seconds(20.0f);
    EXPECT_FLOAT_EQ(timer->TimeLeft(), 10.0f);
    // Play raises one tick itself, then 20 s / 0.25 s gives 80 frames that each raise one, though
    // no time is taken off.
    EXPECT_EQ(ticks, 1 + 80);
    engine::Time::SetTimeScale(1.0f);
    Seconds(4.0f);
    EXPECT_FLOAT_EQ(timer->TimeLeft(), 6.0f);
}

TEST_F(TimerTest, CancelKeepsTheMeasuredRunAndDropsEveryListener) {
    int cancels = 0;
    timer->OnTick.Add([this] { ++ticks; });
    timer->OnEnd.Add([this] { ++ends; });
    timer->OnCancel.Add([&] { ++cancels; });
    timer->Play(90.0f);
    Seconds(30.0f);
    timer->Cansel();
    EXPECT_EQ(cancels, 1);
    EXPECT_FLOAT_EQ(timer->TimeCompleted(), 30.0f);
    // 60 of 90 s are left, so progress is the share still to run, not the share done.
    EXPECT_FLOAT_EQ(timer->Progress(), 2.0f / 3.0f);
    EXPECT_TRUE(timer->IsStart());
    EXPECT_FALSE(timer->running());
    EXPECT_EQ(timer->OnTick.listenerCount(), 0u);
    EXPECT_EQ(timer->OnEnd.listenerCount(), 0u);
    EXPECT_EQ(timer->OnCancel.listenerCount(), 0u);
    const int ticksAtCancel = ticks;
    Seconds(100.0f);
    EXPECT_EQ(ticks, ticksAtCancel);
    EXPECT_EQ(ends, 0);
    EXPECT_FLOAT_EQ(timer->TimeLeft(), 60.0f);
}

TEST_F(TimerTest, CancelOfAnEndedTimerDoesNothing) {
    int cancels = 0;
    timer->OnCancel.Add([&] { ++cancels; });
    timer->OnEnd.Add([this] { ++ends; });
    timer->Play(1.0f);
    Seconds(2.0f);
    ASSERT_EQ(ends, 1);
    timer->Cansel();
    EXPECT_EQ(cancels, 0);
    EXPECT_EQ(timer->OnEnd.listenerCount(), 1u);
    EXPECT_EQ(timer->OnCancel.listenerCount(), 1u);
}

TEST_F(TimerTest, IncreaseTimeAfterTheEndResumesFromWhatWasLeft) {
    int starts = 0;
    timer->OnStart.Add([&] { ++starts; });
    timer->OnEnd.Add([this] { ++ends; });
    timer->Play(0.24f);
    // The first frame takes 0.24 to -0.01 and the second raises the end. The overshoot is not
    // clamped, which is why the added 60 s give 59.99 below.
    Tick(2, kStep);
    ASSERT_EQ(ends, 1);
    ASSERT_NEAR(timer->TimeLeft(), -0.01f, 1e-6f);
    timer->IncreaseTime(60.0f);
    EXPECT_NEAR(timer->TimeLeft(), 59.99f, 1e-4f);
    EXPECT_NEAR(timer->Duration(), 60.24f, 1e-4f);
    EXPECT_NEAR(timer->Progress(), 59.99f / 60.24f, 1e-5f);
    EXPECT_EQ(starts, 1);
    EXPECT_TRUE(timer->running());
    // 240 frames bring 59.99 down to -0.01, and the end again waits for the following frame.
    Seconds(60.0f);
    EXPECT_EQ(ends, 1);
    Tick(1, kStep);
    EXPECT_EQ(ends, 2);
}

TEST_F(TimerTest, PlayZeroEndsInsideThePlayCall) {
    timer->OnEnd.Add([this] { ++ends; });
    timer->Play(0.0f);
    // No tick has run yet, so a listener must be attached before Play to hear this end.
    EXPECT_EQ(ends, 1);
    int late = 0;
    timer->OnEnd.Add([&] { ++late; });
    Seconds(5.0f);
    EXPECT_EQ(late, 0);
    EXPECT_EQ(ends, 1);
}

TEST_F(TimerTest, ReplayingRightAfterTheTimeRanOutRunsOneCountdown) {
    timer->Play(0.25f);
    Tick(1, kStep);  // time is out; the end would come next frame
    timer->Play(10.0f);
    Seconds(1.0f);
    EXPECT_FLOAT_EQ(timer->TimeLeft(), 9.0f);
}

TEST_F(TimerTest, CancelFromTheFirstTickStopsTheCountdown) {
    // Play raises the first tick itself, so this cancel runs inside the Play call, before the
    // countdown has taken a frame.
    timer->OnTick.Add([this] {
        ++ticks;
        timer->Cansel();
    });
    timer->Play(10.0f);
    Seconds(2.0f);
    EXPECT_EQ(ticks, 1);
    EXPECT_FALSE(timer->running());
}

// A run of no length reads 0 left, never NaN or infinity (the slider, its colour and the stars
// read it). A timer that has run shows its fraction, ended ones a little below 0 at most.
TEST_F(TimerTest, ProgressOfARunWithoutLengthIsZero) {
    struct Case {
        const char* name;
        std::optional<float> play;
        float seconds;
        float expected;
    };
    const Case cases[] = {
        {"never played", std::nullopt, 0.0f, 0.0f},
        {"played for 0", 0.0f, 1.0f, 0.0f},
        {"played for a negative time", -5.0f, 1.0f, 0.0f},
        {"a quarter of 10 s gone", 10.0f, 2.5f, 0.75f},
        {"10 s run out", 10.0f, 10.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One timer serves all rows, and the row without a Play comes first, while the timer has
        // not yet run.
        timer->Initialize("Game");
        if (c.play) timer->Play(*c.play);
        Seconds(c.seconds);
        EXPECT_FLOAT_EQ(timer->Progress(), c.expected);
    }
}

struct Owner {
    int calls = 0;
    void OnEnd() { ++calls; }
};

TEST_F(TimerTest, MemberListenersAddTwiceRunTwiceAndRemoveTakesOneCopy) {
    Owner owner;
    timer->OnEnd.Add(&owner, &Owner::OnEnd);
    timer->OnEnd.Add(&owner, &Owner::OnEnd);
    // End raises OnEnd without a Play before it. The count goes from 2 to 3 after one Remove, as
    // one of the two copies is still attached.
    timer->End();
    EXPECT_EQ(owner.calls, 2);
    timer->OnEnd.Remove(&owner, &Owner::OnEnd);
    timer->End();
    EXPECT_EQ(owner.calls, 3);
    timer->OnEnd.Remove(&owner, &Owner::OnEnd);
    timer->OnEnd.Remove(&owner, &Owner::OnEnd);  // not attached: nothing
    timer->End();
    EXPECT_EQ(owner.calls, 3);
}

}  // namespace
