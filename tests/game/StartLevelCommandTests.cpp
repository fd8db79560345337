/*
 * Follows a level's time limit from the start signal to a loss, through the game timer, the lose
 * signal, the lose panel and the failure reports. The fixture collects lose reasons in a list, so
 * a test can tell one loss from two. Time moves only when a test steps it, which lets the checks
 * sit right on the moment the timer ends.
 */
#include <gtest/gtest.h>

#include "LevelFlowFixture.h"

namespace {

using engine::ScriptedPublisherSdk;
using StartLevelCommandTest = levelflow::LevelFlowTest;
using levelflow::kStep;

TEST_F(StartLevelCommandTest, TheGameTimerEndsTheLevelOnTimeWithTheTwoFailureReports) {
    Dispatch<game::LevelStartedSignal>();
    EXPECT_FLOAT_EQ(GameTimer().TimeLeft(), 90.0f);
    EXPECT_TRUE(GameTimer().running());
    // At exactly 90 seconds the level is still running; the loss comes with the next step. Tests
    // that want the loss therefore play 90 seconds plus one step.
    GameSeconds(90.0f);
    EXPECT_TRUE(loses.empty());
    Tick(1, kStep);
    EXPECT_EQ(loses, std::vector<game::LoseReason>{game::LoseReason::EndTime});
    EXPECT_TRUE(PanelRequested(game::SceneType::LosePanel));
    EXPECT_EQ(AnalyticsLines(), (std::vector<std::string>{
                                    "[Analytics] Tracked event level_started, Test_A, 1",
                                    "[Analytics] Tracked event level_stage_failed, Test_A, 0, 0",
                                    "[Analytics] Tracked event level_failed, Test_A, 1, 0"}));
    EXPECT_EQ(sdk->CallsOf("ReportLevelStageFailed"),
              (std::vector<ScriptedPublisherSdk::Call>{{"ReportLevelStageFailed", {"Test_A", "0", "0"}}}));
    EXPECT_EQ(sdk->CallsOf("ReportLevelFailed"),
              (std::vector<ScriptedPublisherSdk::Call>{{"ReportLevelFailed", {"Test_A", "1", "0"}}}));
    // The timer fires its end once. Further time must not add a second loss or send the reports
    // again.
    GameSeconds(30.0f);
    EXPECT_EQ(loses.size(), 1u);
}

TEST_F(StartLevelCommandTest, TimeRunningOutWhileTheWinIsOnItsWayDoesNotLose) {
    int wins = 0;
    injection().Get<game::WinLevelSignal>().AddListener([&] { ++wins; });
    Dispatch<game::LevelStartedSignal>();
    GameSeconds(89.0f);
    progress->EnemyKilled(0);  // the last goal: the 2-second wait before the win starts
    ASSERT_TRUE(progress->IsWaitingToComplete());
    // The timer passes its end at 90.5 seconds while the win has waited 1.5 of its 2 seconds. The
    // end is ignored because the level is already waiting to complete; the next second finishes
    // the wait and sends the win.
    GameSeconds(1.5f);
    EXPECT_TRUE(GameTimer().IsEnd());
    EXPECT_TRUE(loses.empty());
    EXPECT_EQ(wins, 0);
    GameSeconds(1.0f);
    EXPECT_EQ(wins, 1);
    EXPECT_TRUE(loses.empty());
}

TEST_F(StartLevelCommandTest, ARevivedLevelRunsSixtySecondsMoreAndIsLostOnTimeAgain) {
    Dispatch<game::LevelStartedSignal>();
    GameSeconds(90.0f + kStep);
    ASSERT_EQ(loses.size(), 1u);
    Dispatch<game::ReviveSignal>();
    EXPECT_FLOAT_EQ(GameTimer().TimeLeft(), 60.0f);
    // The revive extends the same run: 90 seconds played plus 60 new ones make a duration of 150,
    // so progress is measured against the longer total.
    EXPECT_FLOAT_EQ(GameTimer().Duration(), 150.0f);
    GameSeconds(60.0f);
    EXPECT_EQ(loses.size(), 1u);
    Tick(1, kStep);
    EXPECT_EQ(loses, (std::vector<game::LoseReason>{game::LoseReason::EndTime, game::LoseReason::EndTime}));
    EXPECT_EQ(sdk->CountOf("ReportLevelStageFailed"), 2u);
    EXPECT_EQ(sdk->CountOf("ReportLevelFailed"), 2u);
}

TEST_F(StartLevelCommandTest, ASecondStartRestartsTheTimerWithOneEndListener) {
    Dispatch<game::LevelStartedSignal>();
    GameSeconds(10.0f);
    Dispatch<game::LevelStartedSignal>();  // a direct start sends it twice
    EXPECT_FLOAT_EQ(GameTimer().TimeLeft(), 90.0f);
    // Listeners must not pile up over restarts. With two of them a single timeout would lose the
    // level twice.
    EXPECT_EQ(GameTimer().OnEnd.listenerCount(), 1u);
    GameSeconds(90.0f + kStep);
    EXPECT_EQ(loses.size(), 1u);
}

TEST_F(StartLevelCommandTest, ALevelWithoutARecordNeverTimesOut) {
    progress->Level = 7;
    Dispatch<game::LevelStartedSignal>();
    // Without a record there is no time limit, so the timer counts as ended from the outset. That
    // state alone must not be taken for a timeout: a loss needs the end event of a real run.
    EXPECT_TRUE(GameTimer().IsEnd());
    GameSeconds(5.0f);
    EXPECT_TRUE(loses.empty());
}

TEST_F(StartLevelCommandTest, ALossByTheDebugConsoleOpensTheLosePanelToo) {
    // No level was started, so the panel can only come from the lose signal itself and not from
    // the timer.
    Dispatch<game::LoseLevelSignal>(game::LoseReason::FailByCheat);
    EXPECT_TRUE(PanelRequested(game::SceneType::LosePanel));
}

}  // namespace
