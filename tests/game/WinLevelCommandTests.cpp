/*
 * Drives the level-won command and checks the order of its effects as well as the results.
 * Listeners on the passed, block-input and stamina signals note what is already stored or
 * requested when they run, so one list of strings shows the sequence: reward saved, level advanced
 * and saved, life returned, panel requested. A second test wins two levels in a row and compares
 * the analytics of both.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LevelFlowFixture.h"
#include "engine/core/Engine.h"
#include "engine/storage/KeyValueStore.h"

namespace {

using WinLevelCommandTest = levelflow::LevelFlowTest;

TEST_F(WinLevelCommandTest, BooksTheRewardPassesSavesGivesTheLifeBackAndOpensTheWinPanelInOrder) {
    // Spends a life first, so the one given back shows as livesBefore + 1.
    stamina->ConsumeHeart();
    const int livesBefore = stamina->Current();
    Dispatch<game::LevelStartedSignal>();
    GameSeconds(30.0f);

    std::vector<std::string> steps;
    auto& store = engine::Engine::Current().store();
    injection().Get<game::LevelPassedSignal>().AddListener([&] {
        // The reward of the level just won is already stored, before the level moves on.
        const std::string saved = store.GetString("SaveData");
        // progress->Level is still 0 here, while the store already holds this level's reward of
        // 25.
        steps.push_back("passed level " + std::to_string(progress->Level) +
                        (saved.find("\"reward_in_lobby\":25") != std::string::npos ? " reward saved" : ""));
    });
    injection().Get<game::BlockInputSignal>().AddListener([&](bool block) {
        const std::string saved = store.GetString("SaveData");
        steps.push_back(std::string(block ? "block" : "unblock") +
                        (saved.find("\"level\":1") != std::string::npos ? " after save" : ""));
    });
    injection().Get<game::StaminaChangedSignal>().AddListener([&](int lives, const game::OptionalTimeSpan&) {
        // The panel must not be requested yet when the life returns; otherwise the step would end
        // in "panel already" and the list would differ.
        steps.push_back("lives " + std::to_string(lives) +
                        (PanelRequested(game::SceneType::WinPanel) ? " panel already" : ""));
    });

    Dispatch<game::WinLevelSignal>();

    EXPECT_EQ(steps, (std::vector<std::string>{"passed level 0 reward saved", "block after save",
                                               "lives " + std::to_string(livesBefore + 1)}));
    EXPECT_TRUE(PanelRequested(game::SceneType::WinPanel));
    EXPECT_EQ(progress->RewardInLobby, 25);
    EXPECT_EQ(progress->Level, 1);
    EXPECT_TRUE(progress->IsWinForReward);
    EXPECT_EQ(stamina->Current(), livesBefore + 1);
    // Cancelled, with the measured run kept for the win panel.
    EXPECT_FALSE(GameTimer().running());
    EXPECT_FLOAT_EQ(GameTimer().TimeCompleted(), 30.0f);
    // Progress is the share left: 60 of 90 seconds.
    EXPECT_FLOAT_EQ(GameTimer().Progress(), 2.0f / 3.0f);
    // Runs well past the 90 seconds, so a timer still running would report a loss.
    GameSeconds(100.0f);
    EXPECT_TRUE(loses.empty());
}

TEST_F(WinLevelCommandTest, TheLevelCompletedReportCarriesTheLevelJustWon) {
    Dispatch<game::WinLevelSignal>();
    EXPECT_EQ(sdk->CallsOf("ReportTutorialCompleted").size(), 1u);
    EXPECT_EQ(sdk->CallsOf("ReportLevelCompleted"),
              (std::vector<engine::ScriptedPublisherSdk::Call>{{"ReportLevelCompleted", {"Test_A", "1", "0"}}}));
    EXPECT_EQ(AnalyticsLines(),
              (std::vector<std::string>{"[Analytics] Tracked event level_completed, Test_A, 1, 0"}));
    log().Clear();
    sdk->ClearCalls();
    // The second level: no tutorial report, the next number.
    Dispatch<game::WinLevelSignal>();
    EXPECT_EQ(sdk->CountOf("ReportTutorialCompleted"), 0u);
    EXPECT_EQ(AnalyticsLines(),
              (std::vector<std::string>{"[Analytics] Tracked event level_completed, Test_B, 2, 0"}));
    // The first win gave 25, so the second adds 15.
    EXPECT_EQ(progress->RewardInLobby, 40);
}

}  // namespace
