// The whole loop of the game headless, by one replay: level 1 entered straight from start-up, won
// by its route, the win panel's Continue tapped, and the lobby that follows paying the reward.
//
// tests/e2e/replays/Loop_01.json is Level_01.json (tools/gen_replays.py) with a tap at the win
// panel's Continue button (540, 591) added at frame 1460; when the win panel's layout moves that
// button, move the tap.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/Options.h"
#include "app/Run.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/storage/KeyValueStore.h"
#include "support/EngineTest.h"

namespace {

TEST(WholeLoopTest, LobbyLevelWinAndTheLobbyAgainWithTheRewardPaidOnce) {
    app::Options options;
    options.headless = true;
    options.storePath = ":memory:";
    options.seed = 1;
    options.replayPath = std::string(SKYSTRIKE_SOURCE_ASSETS) + "/../tests/e2e/replays/Loop_01.json";
    std::unique_ptr<testsupport::LogCapture> capture;
    std::string save;
    std::vector<std::string> errors;
    int incomes = 0;
    bool lobby = false;
    bool reward = false;
    bool level = false;
    app::RunHooks hooks;
    hooks.onStart = [&](engine::Engine& engine) {
        capture = std::make_unique<testsupport::LogCapture>();
        engine.store().SetString("SaveData", R"({"progress":{"level":0,"game_num":0,"skipLobby":true}})");
    };
    hooks.onFinish = [&](engine::Engine& engine) {
        for (const auto& line : capture->lines()) {
            incomes += engine::StripColorMarkup(line.message).find("Tracked event soft_income, 100") != std::string::npos;
        }
        errors = capture->errors();
        capture.reset();
        save = engine.store().GetString("SaveData");
        lobby = engine::SceneManager::GetSceneByName("LobbyPanel").isLoaded();
        reward = engine::SceneManager::GetSceneByName("RewardPanel").isLoaded();
        level = engine::SceneManager::GetSceneByName("GamePanel").isLoaded();
    };
    ASSERT_EQ(app::RunGame(options, hooks), 0);
    EXPECT_TRUE(errors.empty()) << errors.front();
    EXPECT_TRUE(lobby) << "Continue leads to the lobby";
    EXPECT_FALSE(level);
    // Level 2 opens the level-up booster: its reward panel waits over the lobby.
    EXPECT_TRUE(reward);
    EXPECT_EQ(incomes, 1) << "level 1's reward of 100, paid once";
    EXPECT_NE(save.find("\"Soft\":100"), std::string::npos) << save;
    EXPECT_NE(save.find("\"reward_in_lobby\":0"), std::string::npos) << save;
    EXPECT_NE(save.find("\"level\":1,"), std::string::npos) << save;
    EXPECT_NE(save.find("\"skipLobby\":false"), std::string::npos) << save;
}

}  // namespace
