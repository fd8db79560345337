#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "game/Core/Config.h"
#include "game/Core/ScenesLoader.h"
#include "game/Core/Signals.h"
#include "game/Managers/PauseManager.h"
#include "game/Utils/CoroutineExecutor.h"
#include "ioc/InjectionBinder.h"
#include "support/EngineTest.h"

namespace {

constexpr const char* kNoRunner = "Tester: no CoroutineExecutor in the scene; the routine runs on the engine";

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
    int warnings;
};
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class SharedRoutineTest : public testsupport::EngineTest, public ::testing::WithParamInterface<Case> {};

TEST_P(SharedRoutineTest, StartsOnTheRunnerOrWarnsAndRunsOnTheEngine) {
    const Case& c = GetParam();
    engine::GameObject* runner = nullptr;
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

    if (runner) engine::Destroy(*runner);
    Tick(2);
    EXPECT_EQ(engine().routines().IsRunning(handle), c.runsAfterRunnerGoes);
    engine().routines().Stop(handle);
}

INSTANTIATE_TEST_SUITE_P(Runner, SharedRoutineTest,
                         ::testing::Values(Case{"OnTheRunner", true, false, 0}, Case{"WithoutRunner", false, true, 1}),
                         [](const auto& param) { return std::string(param.param.name); });

// The scene loader and the pause manager keep their timing without a runner: the warning is the
// only difference.
class NoRunnerServicesTest : public testsupport::EngineTest {
protected:
    NoRunnerServicesTest() {
        for (const char* name : {"Base", "LobbyPanel"}) {
            engine::SceneManager::RegisterScene(name, [name](engine::Scene) { engine::GameObject::Create(name); });
        }
        engine::SceneManager::LoadScene("Base");
        config = &engine::GameObject::Create("Config").AddComponent<game::Config>();
        binder.Bind<game::Config>().ToValue(*config);
        binder.Bind<game::OnSceneViewLoadedSignal>().ToSingleton();
        binder.Bind<game::OnSceneViewUnloadedSignal>().ToSingleton();
        binder.Bind<game::GamePauseWithDelaySignal>().ToSingleton();
        binder.Bind<game::PauseManager>().ToSingleton();
        binder.Bind<game::ScenesLoader>().ToSingleton();
        pause = &binder.Get<game::PauseManager>();
        pause->Init();
        loader = &binder.Get<game::ScenesLoader>();
        binder.Get<game::OnSceneViewLoadedSignal>().AddListener(
            [this](const game::SceneInfoPtr& info) { loaded += info ? 1 : 0; });
    }

    ioc::InjectionBinder binder;
    game::Config* config = nullptr;
    game::PauseManager* pause = nullptr;
    game::ScenesLoader* loader = nullptr;
    int loaded = 0;
};

TEST_F(NoRunnerServicesTest, APanelRequestedDuringAPauseStillWaitsForTheRelease) {
    binder.Get<game::GamePauseWithDelaySignal>().Dispatch(true, 0.0f);
    loader->LoadScene(game::SceneType::LobbyPanel);
    Tick(6);
    EXPECT_EQ(loaded, 0) << "the request must not skip the pause wait";
    EXPECT_FALSE(engine::SceneManager::GetSceneByName("LobbyPanel").isLoaded());

    binder.Get<game::GamePauseWithDelaySignal>().Dispatch(false, 0.0f);
    Tick(4);
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_TRUE(log().Contains("ScenesLoader: no CoroutineExecutor in the scene"));
    EXPECT_TRUE(log().Contains("PauseManager: no CoroutineExecutor in the scene"));
}

class PendingReleaseTest : public testsupport::EngineTest {};

TEST_F(PendingReleaseTest, AReleaseStillPendingWhenItsManagerGoesDoesNothing) {
    auto binder = std::make_unique<ioc::InjectionBinder>();
    binder->Bind<game::GamePauseWithDelaySignal>().ToSingleton();
    binder->Bind<game::PauseManager>().ToSingleton();
    binder->Get<game::PauseManager>().Init();
    binder->Get<game::GamePauseWithDelaySignal>().Dispatch(true, 0.0f);
    binder->Get<game::GamePauseWithDelaySignal>().Dispatch(false, 0.5f);
    binder.reset();
    // Whoever owns time now froze it; the dead manager's release must not undo that (nor touch
    // freed memory, which the sanitizer would report).
    engine::Time::SetTimeScale(0.0f);
    Tick(60);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
}

}  // namespace
