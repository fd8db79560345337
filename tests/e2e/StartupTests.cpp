/*
 * Starts the game headless, lets frames pass without any player input and judges the start-up from
 * outside: by the order and number of log messages, by which scenes are loaded and by what the
 * key-value store holds. Most cases boot from an empty or prepared store and then tick a fixed
 * number of frames, 60 to a second of game time. Later launches run on a copy of an earlier store,
 * sometimes with the saved JSON edited first. The broken-configuration cases assemble the engine
 * themselves over a changed copy of the assets and expect one error and a request to quit.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GameBoot.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/storage/KeyValueStore.h"
#include "game/Core/Constants.h"
#include "game/Core/MainContextRoot.h"
#include "game/Core/ScenesLoader.h"
#include "game/Core/Signals.h"
#include "game/Scenes/RegisterScenes.h"
#include "ioc/Context.h"
#include "support/EngineTest.h"

namespace {

class StartupTest : public e2e::GameBootTest {
protected:
    // Index of the first message containing `text` at or after `from`, or -1.
    int Find(const std::string& text, int from = 0) const {
        // The result is an index into Messages(), so a caller can pass it back plus one as `from`
        // to demand a later line.
        auto m = Messages();
        for (int i = from; i < static_cast<int>(m.size()); ++i) {
            if (m[static_cast<size_t>(i)].find(text) != std::string::npos) return i;
        }
        return -1;
    }
    static bool Loaded(const char* scene) { return engine::SceneManager::GetSceneByName(scene).isLoaded(); }
    // Boots from a copy of the assets in which config/`file` holds `text`, and checks that start-up
    // stopped on it with one error line containing `fault` and exit code 1.
    void StopsStartUp(const char* file, const std::string& text, const std::string& fault) {
        namespace fs = std::filesystem;
        // One folder per test: CTest runs the tests side by side.
        const fs::path root = fs::temp_directory_path() /
                              ("skystrike-e2e-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // A run that was cut short may have left the folder behind, and the recursive copy below
        // fails on files that already exist.
        fs::remove_all(root);
        fs::create_directories(root);
        fs::copy(fs::path(SKYSTRIKE_SOURCE_ASSETS), root, fs::copy_options::recursive);
        // The temporary stream truncates the copied file and closes at the end of this statement,
        // so the text is on disk before the engine looks for it.
        std::ofstream(root / "config" / file) << text;

        // The engine is set up by hand because its asset root has to point at the copy before the
        // first scene loads. The log capture also has to be there by then to catch the error.
        engine_ = std::make_unique<engine::Engine>();
        log_ = std::make_unique<testsupport::LogCapture>();
        engine_->resources().SetRoot(root);
        game::RegisterScenes();
        engine::SceneManager::LoadScene(game::Constants::FirstInitScene);
        Tick(30);
        // Removed before the checks: a failing ASSERT returns from here at once and would leave
        // the folder behind.
        fs::remove_all(root);

        // This has to be an ASSERT, as the next line reads the first error.
        ASSERT_EQ(log_->errors().size(), 1u);
        EXPECT_NE(log_->errors()[0].find(fault), std::string::npos) << log_->errors()[0];
        EXPECT_TRUE(engine::Application::quitRequested());
        EXPECT_EQ(engine_->settings().exitCode, 1);
        EXPECT_EQ(Count("StartCommand execute"), 0);
    }
};

TEST_F(StartupTest, FirstLaunchLogsInOrderStartsLevelZeroAndSavesTheFirstLaunch) {
    Boot();
    Tick(30);
    // Each entry is a part of a message, so the tail may vary: "[SavesManager] " accepts whatever
    // that line goes on to say.
    const char* ordered[] = {
        "StartCommand execute",
        "CurrencyManager manager initialize...",
        "SoundManager manager initialize...",
        "PauseManager manager initialize...",
        "StatsHelper initialize...",
        "EnemiesPool initialize...",
        "InterManager initialize...",
        "AnalyticsManager initialize...",
        "Managers initialized successfully",
        "[SavesManager] ",
        "Tracked event level_started, Level_01, 1",
        "Progress has been saved",
        "[LoadingProcess] Game successfully Inited",
        "[Measurements] Measured Startup time: ",
        // The command binding hears GameInitedSignal before the listeners services add later.
        "Tracked event application_loaded",
    };
    // Each search starts one past the last hit. If a line is found at 12, the next is looked for
    // from 13, so other messages may stand between two entries but a swapped pair fails.
    int at = 0;
    for (const char* line : ordered) {
        const int found = Find(line, at);
        ASSERT_GE(found, 0) << "missing or out of order: " << line;
        at = found + 1;
    }
    // The start-up command starts the level, and the level builder starts it again when its view
    // registers after the start-up commands.
    EXPECT_EQ(Count("Tracked event level_started, "), 2);
    // One save is enough for the whole start, although the level is reported as started twice.
    EXPECT_EQ(Count("Progress has been saved"), 1);
    EXPECT_TRUE(log_->errors().empty()) << log_->errors().front();

    const std::string save = engine_->store().GetString("SaveData");
    EXPECT_NE(save.find("\"firstLaunch\":true"), std::string::npos) << save;
    // The saved level counts from zero: level 0 is the one the analytics call Level_01.
    EXPECT_NE(save.find("\"level\":0"), std::string::npos) << save;

    EXPECT_TRUE(Loaded("MainScene"));
    EXPECT_TRUE(Loaded("GamePanel"));
    EXPECT_FALSE(Loaded("LobbyPanel"));
    EXPECT_FALSE(Loaded(game::Constants::FirstInitScene)) << "the start scene goes once the first panel is in";
}

TEST_F(StartupTest, OnlyTheLobbyOrTheLevelPanelUnloadsTheStartScene) {
    Boot();
    // One frame at a time, to stop as soon as the context exists. A longer step could run past the
    // short time in which the game panel is not loaded yet, and the test needs that time.
    for (int i = 0; i < 60 && !game::MainContextRoot::Instance; ++i) Tick(1);
    ASSERT_NE(game::MainContextRoot::Instance, nullptr);
    ASSERT_FALSE(Loaded("GamePanel"));
    auto& loaded = game::MainContextRoot::Instance->context()->injectionBinder().Get<game::OnSceneViewLoadedSignal>();
    const size_t listeners = loaded.listenerCount();
    // Neither a panel of another type nor a null scene info may make the start-up command give up
    // its subscription, so the listener count has to stay the same after both.
    loaded.Dispatch(std::make_shared<game::SceneInfo>(game::SceneInfo{game::SceneType::RewardPanel, {}}));
    loaded.Dispatch(nullptr);
    EXPECT_EQ(loaded.listenerCount(), listeners) << "the start-up command still waits for its panel";
    Tick(10);
    EXPECT_TRUE(Loaded("GamePanel"));
    // The start-up command stopped listening; the HUD's panel mediator listens from its load on.
    EXPECT_EQ(loaded.listenerCount(), listeners - 1 + 1);
    EXPECT_FALSE(Loaded(game::Constants::FirstInitScene));
}

TEST_F(StartupTest, ASecondLaunchFromThatStoreWritesNoSaveAtStartUp) {
    Boot();
    Tick(30);
    auto store = CopyStore();
    Boot(std::move(store));
    Tick(30);
    EXPECT_GE(Find("Game successfully Inited"), 0);
    // The first launch logs one save of its own, so this zero is about the second launch alone and
    // relies on Boot starting with a fresh log.
    EXPECT_EQ(Count("Progress has been saved"), 0);
    EXPECT_TRUE(Loaded("GamePanel")) << "level 0 still starts directly";
}

TEST_F(StartupTest, ASaveOnLevelTwoOpensTheLobby) {
    Boot();
    Tick(30);
    auto store = CopyStore();
    std::string save = store->GetString("SaveData");
    const auto at = save.find("\"level\":0");
    ASSERT_NE(at, std::string::npos);
    // The 9 is the length of the text being replaced, "level":0 with its quotes, so the rest of
    // the save stays as the game wrote it.
    save.replace(at, 9, "\"level\":2");
    store->SetString("SaveData", save);
    Boot(std::move(store));
    Tick(30);
    EXPECT_TRUE(Loaded("LobbyPanel"));
    EXPECT_FALSE(Loaded("GamePanel"));
    EXPECT_FALSE(Loaded(game::Constants::FirstInitScene));
    EXPECT_EQ(Count("Tracked event level_started"), 0);
}

TEST_F(StartupTest, TheGameTimerEndsTheLevelOnTimeWithTheTwoFailureReports) {
    // Past the main tutorial, which would hold the clock of level 0 until it is played.
    auto store = engine::KeyValueStore::InMemory();
    store->SetString("SaveData", R"({"progress":{"level":0,"game_num":0,"completedTutorials":["Main"]}})");
    Boot(std::move(store));
    Tick(30);
    ASSERT_EQ(Count("level_failed"), 0);
    // Level 0 allows 90 s of game time.
    Tick(60 * 89);
    // By now 30 + 5340 = 5370 frames have run, 89.5 s since the boot, so a limit of 90 s cannot
    // have passed.
    EXPECT_EQ(Count("Tracked event level_failed"), 0);
    // This makes 5490 frames, or 91.5 s. The level's clock may therefore start up to 1.5 s after
    // the boot and still run out here.
    Tick(60 * 2);
    const int stage = Find("Tracked event level_stage_failed, ");
    const int failed = Find("Tracked event level_failed, ");
    ASSERT_GE(stage, 0);
    ASSERT_GT(failed, stage);
    // The ASSERTs above guard this index: a missing line gives -1, which would turn into a huge
    // size_t.
    EXPECT_NE(Messages()[static_cast<size_t>(stage)].find("level_stage_failed, Level_01, 0, "), std::string::npos)
        << Messages()[static_cast<size_t>(stage)];
    EXPECT_EQ(Count("Tracked event level_failed"), 1);
    Tick(10);
    EXPECT_TRUE(Loaded("LosePanel"));
}

TEST_F(StartupTest, AReloadThroughTheLoadingSceneRebuildsTheContextAndUnloadsTheLoadingScene) {
    Boot();
    Tick(30);
    ASSERT_NE(game::MainContextRoot::Instance, nullptr);
    // Emptied so that the counts below cover the reload alone; the first start has logged its own
    // "StartCommand execute".
    log_->Clear();
    // Run-wide settings belong to the first start; the reload must leave them as they are.
    engine::Application::SetTargetFrameRate(30);
    engine::Application::SetNeverSleep(false);
    // The loader is fetched and used in one statement. The reload replaces the context it comes
    // from, so do not keep the reference across the ticks.
    game::MainContextRoot::Instance->context()->injectionBinder().Get<game::ScenesLoader>().LoadScene(
        game::SceneType::LoadingScene, {}, true);
    Tick(40);
    EXPECT_GE(Find("[LoadingProcess] Game Initializer Awake"), 0);
    // A missing message gives -1 and so fails here too, once the line above has found the other
    // one.
    EXPECT_GT(Find("[LoadingProcess] Loading MainScene scene..."), Find("Game Initializer Awake"));
    EXPECT_EQ(Count("StartCommand execute"), 1);
    // The measurement belongs to the first launch. The start-up run again by the reload tries to
    // finish it a second time, which logs this message once.
    EXPECT_EQ(Count("Attempt to finish measurement of not started Startup measurement"), 1);
    EXPECT_TRUE(Loaded("MainScene"));
    EXPECT_TRUE(Loaded("GamePanel"));
    EXPECT_FALSE(Loaded("LoadingScene"));
    EXPECT_EQ(engine::Application::targetFrameRate(), 30);
    EXPECT_FALSE(engine::Application::neverSleep());
}

TEST_F(StartupTest, ABrokenConfigurationStopsStartUpWithOneErrorAndExitCodeOne) {
    // The text is valid JSON of the wrong shape, so the error names a place inside the document,
    // starting with a slash, and not a line and column.
    StopsStartUp("BoosterConfig.json", "{\"boosters\": 5}", "assets/config/BoosterConfig.json: /");
}

// 1e999 once aborted the program (an exception of the JSON library nobody caught).
TEST_F(StartupTest, ANumberNoDoubleHoldsStopsStartUpLikeABrokenFileWithExitCodeOne) {
    StopsStartUp("BalanceConfig.json", "{\"PartsDisappearTime\": 1e999}",
                 "assets/config/BalanceConfig.json:1:24: number overflow parsing '1e999'");
}

}  // namespace
