/*
 * Checks how pauses, delayed releases and holds decide the engine's time scale. The tests send
 * GamePauseWithDelaySignal or call the manager directly, let real time pass with RealSeconds, and
 * then read Time::timeScale. That scale is global engine state which code outside the manager can
 * set as well, so some cases change it behind the manager's back. In the fixture, Init runs before
 * the first dispatch.
 */
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "game/Core/Signals.h"
#include "game/Managers/PauseManager.h"
#include "ioc/InjectionBinder.h"
#include "support/CaseName.h"
#include "support/EngineTest.h"

namespace {

class PauseManagerTest : public testsupport::EngineTest {
protected:
    PauseManagerTest() {
        binder.Bind<game::GamePauseWithDelaySignal>().ToSingleton();
        binder.Bind<game::PauseManager>().ToSingleton();
        pause = &binder.Get<game::PauseManager>();
        signal = &binder.Get<game::GamePauseWithDelaySignal>();
        pause->Init();
    }
    // Real seconds in frames of 0.1 s; the game time scale does not slow them.
    void RealSeconds(float seconds) { Tick(static_cast<int>(seconds * 10.0f + 0.5f), 0.1f); }

    ioc::InjectionBinder binder;
    game::PauseManager* pause = nullptr;
    game::GamePauseWithDelaySignal* signal = nullptr;
};

TEST_F(PauseManagerTest, PauseFreezesAtOnceAndADelayedReleaseWaitsInRealTime) {
    signal->Dispatch(true, 0.0f);
    EXPECT_TRUE(pause->IsPause);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);

    signal->Dispatch(false, 1.0f);
    // IsPause is the wish and turns false at once; the time scale follows when the delay is over.
    EXPECT_FALSE(pause->IsPause);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    RealSeconds(0.8f);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    // Read after eight frames of 0.1 s under the freeze: a value near zero shows that they added
    // no game time.
    const double gameTimeDuringDelay = engine::Time::timeAsDouble();
    // Three more frames make 1.1 s of real time, past the 1.0 s delay.
    RealSeconds(0.3f);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_LT(gameTimeDuringDelay, 1e-9);
}

TEST_F(PauseManagerTest, ReleaseWithNoDelayTakesEffectOnALaterFrame) {
    signal->Dispatch(true, 0.0f);
    signal->Dispatch(false, 0.0f);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    Tick();
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(PauseManagerTest, APauseDuringAPendingReleaseKeepsTimeFrozen) {
    signal->Dispatch(true, 0.0f);
    signal->Dispatch(false, 1.0f);
    RealSeconds(0.5f);
    // Comes halfway through the delay and has to cancel the release, which would otherwise fall
    // due 0.5 s into the next wait.
    signal->Dispatch(true, 0.0f);
    RealSeconds(2.0f);
    EXPECT_TRUE(pause->IsPause);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
}

TEST_F(PauseManagerTest, AReleasePendingWhenTheManagerGoesDoesNothingAndTimeRunsAgain) {
    // A separate manager, driven through ProcessPause without the signal, so that the test can
    // destroy it while its release is pending.
    auto own = std::make_unique<game::PauseManager>();
    own->ProcessPause(true, 0.0f);
    own->ProcessPause(false, 1.0f);
    own.reset();
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    // Neither 0 nor 1, so a late release that still set the scale would show.
    engine::Time::SetTimeScale(0.5f);
    RealSeconds(2.0f);
    EXPECT_EQ(engine::Time::timeScale(), 0.5f);
}

// A hold (the debug console's) keeps game time still whatever the pause wish does, and gives
// back what was in force when it was taken unless the wish changed under it.
struct HoldCase {
    std::string name;
    std::function<void(game::GamePauseWithDelaySignal&)> before;
    std::function<void(game::GamePauseWithDelaySignal&)> underHold;
    // Expected straight after ReleaseHold, before another frame runs.
    float scaleAfterRelease;
    // Real seconds after the release, then the scale expected (a release that was still pending).
    float laterSeconds = 0.0f;
    float scaleLater = 0.0f;
};

std::ostream& operator<<(std::ostream& out, const HoldCase& c) { return out << c.name; }

class PauseManagerHoldTest : public PauseManagerTest, public ::testing::WithParamInterface<HoldCase> {};

TEST_P(PauseManagerHoldTest, TimeStaysStillUnderTheHoldAndComesBackAsItShould) {
    const HoldCase& c = GetParam();
    // A case without this step passes nullptr, which makes an empty std::function; calling that
    // would throw std::bad_function_call.
    if (c.before) c.before(*signal);
    pause->Hold();
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    if (c.underHold) c.underHold(*signal);
    RealSeconds(1.0f);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f) << "game time ran under the hold";
    pause->ReleaseHold();
    EXPECT_EQ(engine::Time::timeScale(), c.scaleAfterRelease);
    if (c.laterSeconds > 0.0f) {
        RealSeconds(c.laterSeconds);
        EXPECT_EQ(engine::Time::timeScale(), c.scaleLater);
    }
}

// The test stays 1.0 s under the hold. Releases delayed by 0.3 s or 0.5 s come due within it, so
// time runs as soon as the hold goes. A freeze set from outside is given back as 0, not replaced
// by 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, PauseManagerHoldTest,
    ::testing::Values(
        HoldCase{"in play", nullptr, nullptr, 1.0f},
        HoldCase{"under a pausing panel", [](game::GamePauseWithDelaySignal& s) { s.Dispatch(true, 0.0f); }, nullptr, 0.0f},
        HoldCase{"frozen from outside as in the lobby", [](game::GamePauseWithDelaySignal&) { engine::Time::SetTimeScale(0.0f); },
                 nullptr, 0.0f},
        HoldCase{"a panel pauses under the hold", nullptr, [](game::GamePauseWithDelaySignal& s) { s.Dispatch(true, 0.0f); },
                 0.0f},
        HoldCase{"a panel closes under the hold", [](game::GamePauseWithDelaySignal& s) { s.Dispatch(true, 0.0f); },
                 [](game::GamePauseWithDelaySignal& s) { s.Dispatch(false, 0.3f); }, 1.0f},
        HoldCase{"a release pending when the hold is taken comes due under it",
                 [](game::GamePauseWithDelaySignal& s) {
                     s.Dispatch(true, 0.0f);
                     s.Dispatch(false, 0.5f);
                 },
                 nullptr, 1.0f},
        HoldCase{"a release still pending when the hold goes waits out its delay",
                 [](game::GamePauseWithDelaySignal& s) {
                     s.Dispatch(true, 0.0f);
                     // 1.0 s of the 3.0 s passes under the hold, so 2.0 s are left when it goes:
                     // the scale is still 0 then, and 1 after another 2.5 s.
                     s.Dispatch(false, 3.0f);
                 },
                 nullptr, 0.0f, 2.5f, 1.0f}),
    [](const ::testing::TestParamInfo<HoldCase>& tested) { return testsupport::CaseName(tested.param.name); });

TEST_F(PauseManagerTest, HoldsNestAndTheLastOneGivesTimeBack) {
    pause->Hold();
    pause->Hold();
    pause->ReleaseHold();
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    pause->ReleaseHold();
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    // A release without a hold changes nothing.
    signal->Dispatch(true, 0.0f);
    pause->ReleaseHold();
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
}

}  // namespace
