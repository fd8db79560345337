/*
 * Checks where shared routines run when the scene has a CoroutineExecutor and when it has none.
 * The first suite starts a frame counter through StartShared, then destroys the runner and asks
 * the engine's scheduler whether the routine survived. The later tests use the real context: one
 * without its runner, where pausing and scene loading must keep their order, and one where the
 * context is dropped while a delayed release is still waiting.
 */
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "MainContextFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "game/Core/ScenesLoader.h"
#include "game/Core/Signals.h"
#include "game/Managers/PauseManager.h"
#include "game/Utils/CoroutineExecutor.h"
#include "support/EngineTest.h"

namespace {

// The text begins with the owner name that the test passes to StartShared.
constexpr const char* kNoRunner = "Tester: no CoroutineExecutor in the scene; the routine runs on the engine";

// Counts before it waits, so the count is 1 as soon as it starts and 3 after two ticks. It has no
// end and writes through a reference, so it must be stopped before the counter goes out of scope.
engine::Routine CountFrames(int& steps) {
    for (;;) {
        ++steps;
        co_await engine::NextFrame{};
    }
}

struct Case {
    const char* name;
    bool runner;
    // After the runner's object is destroyed (when there is one).
    bool runsAfterRunnerGoes;
    // Expected number of warnings logged by the start; a single one is matched against kNoRunner.
    int warnings;
};
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class SharedRoutineTest : public testsupport::EngineTest, public ::testing::WithParamInterface<Case> {};

TEST_P(SharedRoutineTest, StartsOnTheRunnerOrWarnsAndRunsOnTheEngine) {
    const Case& c = GetParam();
    engine::GameObject* runner = nullptr;
    // The object is kept, not the component, because destroying the object is what takes the
    // runner away later.
    if (c.runner) runner = &engine::GameObject::Create("Runner").AddComponent<game::CoroutineExecutor>().gameObject();

    int steps = 0;
    const engine::RoutineHandle handle = game::CoroutineExecutor::StartShared(CountFrames(steps), "Tester");
    EXPECT_EQ(steps, 1) << "the first step runs inside the call";
    Tick(2);
    EXPECT_EQ(steps, 3);
    const auto warnings = log().warnings();
    EXPECT_EQ(warnings.size(), static_cast<size_t>(c.warnings));
    if (c.warnings > 0) {
        EXPECT_EQ(warnings[0], kNoRunner);
    }

    // The frames after this let the destruction take effect. A routine on the runner ends with it,
    // while one on the engine goes on.
    if (runner) engine::Destroy(*runner);
    Tick(2);
    EXPECT_EQ(engine().routines().IsRunning(handle), c.runsAfterRunnerGoes);
    // Without a runner the routine is still alive here and refers to the local counter, so it has
    // to stop before the test returns.
    engine().routines().Stop(handle);
}

INSTANTIATE_TEST_SUITE_P(Runner, SharedRoutineTest,
                         ::testing::Values(Case{"OnTheRunner", true, false, 0}, Case{"WithoutRunner", false, true, 1}),
                         [](const auto& param) { return std::string(param.param.name); });

// The scene loader and the pause manager keep their timing without a runner: the warning is the
// only difference. The real context, with its runner taken away.
class NoRunnerServicesTest : public contexttest::MainContextTest {
protected:
    // The runner is destroyed and a frame passed before the pause manager is initialised, so the
    // services under test find no executor from the start.
    NoRunnerServicesTest() {
        // The scene holds one bare object: the test needs something to load, not a working lobby.
        engine::SceneManager::RegisterScene("LobbyPanel", [](engine::Scene) { engine::GameObject::Create("Lobby"); });
        engine::Destroy(runner->gameObject());
        Tick();
        pause = &Get<game::PauseManager>();
        pause->Init();
        loader = &Get<game::ScenesLoader>();
        Get<game::OnSceneViewLoadedSignal>().AddListener([this](const game::SceneInfoPtr& info) { loaded += info ? 1 : 0; });
    }

    game::PauseManager* pause = nullptr;
    game::ScenesLoader* loader = nullptr;
    // Counts announcements that carry scene information; a null one adds nothing.
    int loaded = 0;
};

TEST_F(NoRunnerServicesTest, APanelRequestedDuringAPauseStillWaitsForTheRelease) {
    // The rest proves nothing if a runner is still there.
    ASSERT_EQ(game::CoroutineExecutor::Instance, nullptr);
    Get<game::GamePauseWithDelaySignal>().Dispatch(true, 0.0f);
    loader->LoadScene(game::SceneType::LobbyPanel);
    // More frames than the load gets after the release below, so a request that ignored the pause
    // would have finished by now.
    Tick(6);
    EXPECT_EQ(loaded, 0) << "the request must not skip the pause wait";
    EXPECT_FALSE(engine::SceneManager::GetSceneByName("LobbyPanel").isLoaded());

    Get<game::GamePauseWithDelaySignal>().Dispatch(false, 0.0f);
    Tick(4);
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    // Each service warns under its own name, which shows that both took the path without a runner.
    EXPECT_TRUE(log().Contains("ScenesLoader: no CoroutineExecutor in the scene"));
    EXPECT_TRUE(log().Contains("PauseManager: no CoroutineExecutor in the scene"));
}

using PendingReleaseTest = contexttest::MainContextTest;

// Unlike the suite above, this one leaves the runner in place, because the delayed release has to
// outlive its manager on it.
TEST_F(PendingReleaseTest, AReleaseStillPendingWhenItsManagerGoesDoesNothing) {
    Get<game::PauseManager>().Init();
    Get<game::GamePauseWithDelaySignal>().Dispatch(true, 0.0f);
    // The half-second delay keeps the release waiting when the context is dropped on the next
    // line.
    Get<game::GamePauseWithDelaySignal>().Dispatch(false, 0.5f);
    DropContext();  // the runner, and the release waiting on it, stay
    // Whoever owns time now froze it; the dead manager's release must not undo that (nor touch
    // freed memory, which the sanitizer would report).
    engine::Time::SetTimeScale(0.0f);
    Tick(60);
    // A release that still acted would have put the scale back to 1, as the release in the test
    // above does.
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
}

}  // namespace
