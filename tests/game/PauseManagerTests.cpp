#include <memory>

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "game/Core/Signals.h"
#include "game/Managers/PauseManager.h"
#include "ioc/InjectionBinder.h"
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
    EXPECT_FALSE(pause->IsPause);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    RealSeconds(0.8f);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    const double gameTimeDuringDelay = engine::Time::timeAsDouble();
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
    signal->Dispatch(true, 0.0f);
    RealSeconds(2.0f);
    EXPECT_TRUE(pause->IsPause);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
}

TEST_F(PauseManagerTest, AReleasePendingWhenTheManagerGoesDoesNothingAndTimeRunsAgain) {
    auto own = std::make_unique<game::PauseManager>();
    own->ProcessPause(true, 0.0f);
    own->ProcessPause(false, 1.0f);
    own.reset();
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    engine::Time::SetTimeScale(0.5f);
    RealSeconds(2.0f);
    EXPECT_EQ(engine::Time::timeScale(), 0.5f);
}

}  // namespace
