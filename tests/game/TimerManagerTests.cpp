/*
 * Checks how a timer manager hands out timers by name and how long they live. A first GetTimer
 * call makes a child object under a shared "Timers" root, and a later call with that name returns
 * the same timer. The tests hold engine handles across a destroy, because a handle tells when its
 * object is gone while a plain reference cannot.
 */
#include <memory>

#include <gtest/gtest.h>

#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "game/Utils/Timer.h"
#include "game/Utils/TimerManager.h"
#include "support/EngineTest.h"

namespace {

using TimerManagerTest = testsupport::EngineTest;

TEST_F(TimerManagerTest, MakesEachNamedTimerOnceUnderOneRoot) {
    game::TimerManager manager;
    game::Timer& game = manager.GetTimer("Game");
    EXPECT_EQ(&manager.GetTimer("Game"), &game);
    game::Timer& other = manager.GetTimer("Other");
    EXPECT_NE(&other, &game);
    EXPECT_EQ(game.Id(), "Game");
    EXPECT_FLOAT_EQ(game.TimeLeft(), 0.0f);
    engine::GameObject* root = game.gameObject().parentObject();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->name, "Timers");
    EXPECT_EQ(game.gameObject().name, "Game");
    EXPECT_EQ(other.gameObject().parentObject(), root);
    EXPECT_TRUE(root->dontDestroyOnLoad());
}

// The manager belongs to a context: when it goes, a running timer of it must not end into
// whatever listens in the next context.
TEST_F(TimerManagerTest, TimersDoNotOutliveTheirManager) {
    int oldContextEnds = 0;
    auto oldManager = std::make_unique<game::TimerManager>();
    game::Timer& oldTimer = oldManager->GetTimer("Game");
    engine::Handle<game::Timer> oldHandle = &oldTimer;
    engine::Handle<engine::GameObject> oldRoot = oldTimer.gameObject().parentObject();
    oldTimer.OnEnd.Add([&] { ++oldContextEnds; });
    oldTimer.Play(1.0f);
    // Ten ticks of 0.05 s use 0.5 s of the 1 s run, so the old timer is still counting when its
    // manager goes.
    Tick(10, 0.05f);
    oldManager.reset();

    game::TimerManager newManager;
    int newContextEnds = 0;
    game::Timer& newTimer = newManager.GetTimer("Game");
    EXPECT_NE(engine::Handle<game::Timer>(&newTimer), oldHandle);
    newTimer.OnEnd.Add([&] { ++newContextEnds; });
    // 3 s is far more than the 0.5 s the old timer had left, so a surviving countdown would show
    // up in oldContextEnds.
    Tick(60, 0.05f);
    EXPECT_EQ(oldContextEnds, 0);
    EXPECT_EQ(newContextEnds, 0);
    EXPECT_FALSE(oldHandle);
    EXPECT_FALSE(oldRoot);
    EXPECT_TRUE(newTimer.IsEnd());
}

TEST_F(TimerManagerTest, ARootDestroyedFromOutsideIsMadeAgain) {
    game::TimerManager manager;
    engine::Handle<engine::GameObject> root = manager.GetTimer("Game").gameObject().parentObject();
    engine::Destroy(root.Get());
    // The handle is read after a tick, once the destroy has gone through.
    Tick();
    ASSERT_FALSE(root);
    game::Timer& again = manager.GetTimer("Game");
    EXPECT_EQ(again.gameObject().parentObject()->name, "Timers");
}

}  // namespace
