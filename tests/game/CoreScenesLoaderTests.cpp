/*
 * Checks how panels and scenes are loaded and unloaded on request, and how this interacts with the
 * game pause. A load request may first wait for a pause to end, then gets a record while the
 * engine loads, and finally leaves through a signal that carries the record. The fixture builds
 * the real loader and pause manager in a binder and collects what the two signals deliver. Since
 * requests finish in later frames, the tests call the loader, tick, and then look at the collected
 * records, the warnings and the scenes.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "game/Configs/BoosterType.h"
#include "game/Configs/PanelsConfig.h"
#include "game/Core/Config.h"
#include "game/Core/ScenesLoader.h"
#include "game/Core/Signals.h"
#include "game/Managers/PauseManager.h"
#include "game/Utils/CoroutineExecutor.h"
#include "ioc/InjectionBinder.h"
#include "support/EngineTest.h"

namespace {

using game::SceneInfoPtr;
using game::SceneType;

class ScenesLoaderTest : public testsupport::EngineTest {
protected:
    ScenesLoaderTest() {
        for (const char* name : {"Base", "PausePanel", "LobbyPanel", "GamePanel", "BuyBooster", "LoadingScene"}) {
            engine::SceneManager::RegisterScene(name, [name](engine::Scene) { engine::GameObject::Create(name); });
        }
        // A scene is in place before any panel is loaded, so a panel on top of it makes the scene
        // count 2.
        engine::SceneManager::LoadScene("Base");
        engine::GameObject::Create("Runner").AddComponent<game::CoroutineExecutor>();

        auto panels = std::make_shared<game::PanelsConfig>();
        // PausePanel is the pausing panel of these tests and LobbyPanel the one that leaves the
        // game running; GamePanel and BuyBooster have no entry here.
        panels->PanelsConfigs.push_back({SceneType::PausePanel, true, 0.5f});
        panels->PanelsConfigs.push_back({SceneType::LobbyPanel, false, 0.0f});
        config = &engine::GameObject::Create("Config").AddComponent<game::Config>();
        auto assets = std::make_shared<game::LoadedConfigs>();
        assets->panelsConfig = panels;
        config->SetConfigs(assets);

        binder.Bind<game::Config>().ToValue(*config);
        binder.Bind<game::OnSceneViewLoadedSignal>().ToSingleton();
        binder.Bind<game::OnSceneViewUnloadedSignal>().ToSingleton();
        binder.Bind<game::GamePauseWithDelaySignal>().ToSingleton();
        binder.Bind<game::PauseManager>().ToSingleton();
        // Bindings come before the first Get, because the loader and the pause manager are built
        // with the config and signals found in the binder.
        binder.Bind<game::ScenesLoader>().ToSingleton();
        pause = &binder.Get<game::PauseManager>();
        pause->Init();
        loader = &binder.Get<game::ScenesLoader>();
        binder.Get<game::OnSceneViewLoadedSignal>().AddListener([this](const SceneInfoPtr& info) { loaded.push_back(info); });
        binder.Get<game::OnSceneViewUnloadedSignal>().AddListener(
            [this](const SceneInfoPtr& info) { unloaded.push_back(info); });
    }

    static bool IsLoaded(const char* name) { return engine::SceneManager::GetSceneByName(name).isLoaded(); }
    // Counts exact matches, so a warning with other wording does not count.
    int Warnings(const std::string& text) {
        int n = 0;
        for (const auto& w : log().warnings()) n += w == text ? 1 : 0;
        return n;
    }

    ioc::InjectionBinder binder;
    game::Config* config = nullptr;
    game::PauseManager* pause = nullptr;
    game::ScenesLoader* loader = nullptr;
    // An entry may be null: the LoadingScene test receives two such records, so check before
    // reading one where that can happen.
    std::vector<SceneInfoPtr> loaded;
    std::vector<SceneInfoPtr> unloaded;
};

TEST_F(ScenesLoaderTest, APausingPanelPausesAtOnceAndIsNotHeldBackByItsOwnPause) {
    loader->LoadScene(SceneType::PausePanel);
    EXPECT_TRUE(pause->IsPause);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    // The pause is set during the call, while the record shows that the load itself is still under
    // way.
    ASSERT_EQ(loader->loadingSceneInfos.size(), 1u);
    // Game time stands still during these frames, so the load has to finish without it and without
    // waiting for the pause it caused.
    Tick(3);
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_EQ(loaded[0]->Type, SceneType::PausePanel);
    EXPECT_TRUE(IsLoaded("PausePanel"));
    EXPECT_TRUE(loader->loadingSceneInfos.empty());
}

TEST_F(ScenesLoaderTest, ARequestWaitsWhilePausedAndGoesOnOnceThePauseIsReleased) {
    binder.Get<game::GamePauseWithDelaySignal>().Dispatch(true, 0.0f);
    // LobbyPanel does not pause by itself, so the pause dispatched above is the sole reason for
    // waiting.
    loader->LoadScene(SceneType::LobbyPanel);
    Tick(10);
    EXPECT_TRUE(loaded.empty());
    EXPECT_TRUE(loader->loadingSceneInfos.empty()) << "no record exists during the pause wait";

    // The release clears IsPause at once, although game time only runs again after the delay.
    binder.Get<game::GamePauseWithDelaySignal>().Dispatch(false, 0.5f);
    Tick(4);
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_EQ(loaded[0]->Type, SceneType::LobbyPanel);
    // Time is still stopped although the panel is loaded, which shows that the wait follows
    // IsPause and not the time scale.
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
}

TEST_F(ScenesLoaderTest, TheSamePanelTwiceInOneFrameLoadsOnceWithOneWarning) {
    loader->LoadScene(SceneType::LobbyPanel);
    loader->LoadScene(SceneType::LobbyPanel);
    Tick(4);
    EXPECT_EQ(loaded.size(), 1u);
    // The first request already has its record when the second arrives in the same frame, so the
    // second is refused instead of queued.
    EXPECT_EQ(Warnings("ScenesLoader => Multiple scene load attempts are prohibited!"), 1);
    EXPECT_EQ(engine::SceneManager::sceneCount(), 2);  // Base and one LobbyPanel
}

// A crash and a time-out each ask for the lose panel: however the two requests meet, one panel,
// and a refused request leaves no pause behind.
TEST_F(ScenesLoaderTest, APanelAlreadyOnScreenIsNotLoadedAgain) {
    struct Case {
        SceneType type;
        const char* name;
    } cases[] = {{SceneType::LobbyPanel, "LobbyPanel"}, {SceneType::PausePanel, "PausePanel"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both cases share one fixture, so the list and the log are emptied to make the counts
        // below belong to one panel.
        loaded.clear();
        log().Clear();
        loader->LoadScene(c.type);
        Tick(4);
        ASSERT_TRUE(IsLoaded(c.name));
        const int scenes = engine::SceneManager::sceneCount();
        // What a hiding panel does first; it is still on screen for its hide.
        binder.Get<game::GamePauseWithDelaySignal>().Dispatch(false, 0.0f);

        // With the pause lifted, this request gets as far as the check for a loaded panel. Under
        // PausePanel's own pause it would wait instead, and no warning would appear yet.
        loader->LoadScene(c.type);
        Tick(4);
        EXPECT_EQ(loaded.size(), 1u);
        EXPECT_EQ(Warnings("ScenesLoader => Multiple scene load attempts are prohibited!"), 1);
        EXPECT_EQ(engine::SceneManager::sceneCount(), scenes);
        // For PausePanel this shows that the refusal comes before the pause is applied; otherwise
        // a refused request would stop the game with no new panel to release it.
        EXPECT_FALSE(pause->IsPause);
        EXPECT_EQ(engine::Time::timeScale(), 1.0f);

        loader->UnloadScene(c.type);
        Tick(4);
        loader->LoadScene(c.type);
        Tick(4);
        EXPECT_EQ(loaded.size(), 2u) << "once gone, the panel opens again";
        // The reopened PausePanel has paused the game again, so the panel is removed and the pause
        // lifted to leave a running game behind.
        loader->UnloadScene(c.type);
        binder.Get<game::GamePauseWithDelaySignal>().Dispatch(false, 0.0f);
        Tick(4);
    }
}

TEST_F(ScenesLoaderTest, TwoRequestsWaitingBehindAPauseGiveOnePanel) {
    binder.Get<game::GamePauseWithDelaySignal>().Dispatch(true, 0.0f);
    loader->LoadScene(SceneType::PausePanel);
    loader->LoadScene(SceneType::PausePanel);
    Tick(4);
    EXPECT_TRUE(loaded.empty());
    // One release frees both waiting requests, but the first to go on sets the pause again, so the
    // second returns to waiting and no warning is logged yet.
    binder.Get<game::GamePauseWithDelaySignal>().Dispatch(false, 0.0f);
    Tick(6);
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_TRUE(pause->IsPause) << "the panel that opened applied its own pause, and the other request waits on";

    // Its hide lifts the pause while it is still on screen: the other request is refused and does
    // not pause the game again.
    binder.Get<game::GamePauseWithDelaySignal>().Dispatch(false, 0.0f);
    Tick(4);
    EXPECT_EQ(Warnings("ScenesLoader => Multiple scene load attempts are prohibited!"), 1);
    EXPECT_FALSE(pause->IsPause);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(loaded.size(), 1u);
}

TEST_F(ScenesLoaderTest, UnloadingTwiceUnloadsOnceAndUnloadingWhatIsNotLoadedDoesNothing) {
    loader->LoadScene(SceneType::LobbyPanel);
    Tick(4);
    ASSERT_TRUE(IsLoaded("LobbyPanel"));

    loader->UnloadScene(SceneType::LobbyPanel);
    loader->UnloadScene(SceneType::LobbyPanel);
    Tick(4);
    ASSERT_EQ(unloaded.size(), 1u);
    EXPECT_EQ(unloaded[0]->Type, SceneType::LobbyPanel);
    EXPECT_FALSE(IsLoaded("LobbyPanel"));
    EXPECT_EQ(Warnings("ScenesLoader => Multiple scene unload attempts are prohibited!"), 1);
    // A record left here would make a later unload of the same panel count as a repeated attempt.
    EXPECT_TRUE(loader->unloadingSceneInfos.empty());

    // Removes the warning of the double unload, so that the empty log below speaks for GamePanel
    // alone.
    log().Clear();
    loader->UnloadScene(SceneType::GamePanel);
    Tick(4);
    EXPECT_EQ(unloaded.size(), 1u);
    EXPECT_TRUE(log().lines().empty());
}

TEST_F(ScenesLoaderTest, LoadingSceneReplacesEverythingKillsTweensAndIgnoresThePause) {
    loader->LoadScene(SceneType::LobbyPanel);
    Tick(4);
    float value = 0.0f;
    // Real time matters here: the pause below stops game time, so an ordinary tween would stay at
    // 0 even if nobody killed it.
    engine::Tweens::To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 10.0f).SetRealTime();
    binder.Get<game::GamePauseWithDelaySignal>().Dispatch(true, 0.0f);

    loader->LoadScene(SceneType::LoadingScene, {}, true);
    // Unlike a panel, a repeated request for this scene is not refused, so both run to completion
    // and no warning appears.
    loader->LoadScene(SceneType::LoadingScene, {}, true);
    Tick(4);
    EXPECT_EQ(value, 0.0f) << "the tween was killed before its first step";
    EXPECT_TRUE(IsLoaded("LoadingScene"));
    EXPECT_FALSE(IsLoaded("Base"));
    EXPECT_FALSE(IsLoaded("LobbyPanel"));
    EXPECT_EQ(Warnings("ScenesLoader => Multiple scene load attempts are prohibited!"), 0);
    // Each completion reports an absent record.
    ASSERT_EQ(loaded.size(), 3u);
    EXPECT_EQ(loaded[1], nullptr);
    EXPECT_EQ(loaded[2], nullptr);
}

TEST_F(ScenesLoaderTest, BuyBoosterDataReachesTheLoadedRecord) {
    loader->LoadScene(SceneType::BuyBooster, game::BoosterType::LevelUpBooster, true);
    Tick(4);
    ASSERT_EQ(loaded.size(), 1u);
    ASSERT_TRUE(loaded[0]);
    // The pointer form of any_cast returns null when the stored type differs, so a wrong type
    // fails the check below instead of throwing.
    auto* type = std::any_cast<game::BoosterType>(&loaded[0]->Data);
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(*type, game::BoosterType::LevelUpBooster);
}

TEST_F(ScenesLoaderTest, ACompletionAfterTheLoaderIsGoneIsDropped) {
    loader->LoadScene(SceneType::LobbyPanel);
    binder.Unbind<game::ScenesLoader>();
    // This loader is created outside the binder so that the test owns it and can destroy it;
    // Inject supplies its dependencies before use.
    auto fresh = std::make_unique<game::ScenesLoader>();
    fresh->Inject(binder);
    fresh->LoadScene(SceneType::GamePanel);
    // Destroyed before the next tick, while its load is still pending, so the completion finds no
    // loader to report to.
    fresh.reset();
    Tick(4);
    // The first loader still lives (the binder keeps unbound instances); the second one is gone.
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_EQ(loaded[0]->Type, SceneType::LobbyPanel);
    // The engine finishes the load regardless; what is dropped is the signal, which is why
    // GamePanel is loaded but missing from the list.
    EXPECT_TRUE(IsLoaded("GamePanel"));
}

}  // namespace
