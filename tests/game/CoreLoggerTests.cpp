/*
 * Covers the path of a log line from the game's category logger, through the engine log, to the
 * store of recent lines that can be copied to the clipboard. Debugger's static functions work with
 * or without a live instance: with none, lines are written plainly, and with one, its settings
 * choose the colour and drop categories that are disabled or not listed. TimeMeasurement reports
 * through the same filter. LogsManager hooks into the engine log once Install has been called, and
 * keeps formatted lines within a limit on their number and total size.
 */
#include <memory>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Clipboard.h"
#include "game/Configs/LogsCategorySettings.h"
#include "game/Core/Debugger.h"
#include "game/Core/LogsManager.h"
#include "game/Core/TimeMeasurement.h"
#include "support/EngineTest.h"

namespace {

using game::Debugger;
using game::LogsCategory;

class LoggerTest : public testsupport::EngineTest {
protected:
    // A Debugger whose settings enable SavesManager in red and silence Measurements.
    Debugger& MakeDebugger(bool measurementsEnabled = false) {
        // Only these two categories are listed, which lets a test use another one, such as
        // Analytics, to see how an unlisted category is treated.
        auto settings = std::make_shared<game::LogsCategorySettings>();
        settings->categories.push_back({LogsCategory::SavesManager, {1.0f, 0.0f, 0.0f, 1.0f}, true});
        settings->categories.push_back({LogsCategory::Measurements, {1.0f, 0.5f, 0.0f, 1.0f}, measurementsEnabled});
        auto& debugger = engine::GameObject::Create("Debugger").AddComponent<Debugger>();
        debugger.logsCategorySettings = settings;
        return debugger;
    }
    // Drops the severity and keeps the text, so a test can compare the whole log at once and
    // notice an extra line as well as a missing one.
    std::vector<std::string> All() {
        std::vector<std::string> out;
        for (auto& line : log().lines()) out.push_back(line.message);
        return out;
    }
};

TEST_F(LoggerTest, BeforeAnyDebuggerEveryCategoryIsWrittenPlainly) {
    ASSERT_EQ(Debugger::I, nullptr);
    Debugger::Log("Progress has been saved", LogsCategory::SavesManager);
    Debugger::LogWarning("odd", LogsCategory::Analytics);
    Debugger::LogError("broken", LogsCategory::Log);
    auto lines = log().lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].message, "[SavesManager] Progress has been saved");
    EXPECT_EQ(lines[0].type, engine::LogType::Log);
    EXPECT_EQ(lines[1].message, "[Analytics] odd");
    EXPECT_EQ(lines[1].type, engine::LogType::Warning);
    EXPECT_EQ(lines[2].message, "[Log] broken");
    EXPECT_EQ(lines[2].type, engine::LogType::Error);
}

// Red of {1, 0, 0, 1} becomes #FF0000, with no alpha in the tag. The filter looks at the category
// and not at the severity, so even LogError is silent for a disabled one.
TEST_F(LoggerTest, ALiveDebuggerColoursEnabledCategoriesAndSilencesTheRest) {
    MakeDebugger();
    Debugger::Log("Progress has been saved", LogsCategory::SavesManager);
    Debugger::Log("not listed", LogsCategory::Analytics);
    Debugger::LogError("disabled", LogsCategory::Measurements);
    EXPECT_EQ(All(), std::vector<std::string>{"<color=#FF0000>[SavesManager] Progress has been saved</color>"});
}

TEST_F(LoggerTest, TheFirstDebuggerServesTheRunAndLaterOnesRemoveThemselves) {
    Debugger& first = MakeDebugger();
    EXPECT_EQ(Debugger::I, &first);
    EXPECT_TRUE(first.gameObject().dontDestroyOnLoad());
    // A handle turns false once its object is destroyed, so it can be tested after the Tick, where
    // a plain reference would dangle.
    engine::Handle<engine::GameObject> second = &MakeDebugger().gameObject();
    Tick();
    EXPECT_FALSE(second);
    EXPECT_EQ(Debugger::I, &first);
    engine::Destroy(first.gameObject());
    // Destruction takes effect during the tick, and only then is the static pointer expected to be
    // null again.
    Tick();
    EXPECT_EQ(Debugger::I, nullptr);
}

TEST_F(LoggerTest, DisabledMeasurementsWriteNeitherResultNorWarning) {
    MakeDebugger(false);
    game::TimeMeasurement::StartMeasure(game::MeasurementType::Startup);
    game::TimeMeasurement::FinishMeasure(game::MeasurementType::Startup);
    // This finish has no matching start and would normally give a warning, which the disabled
    // category must hold back too.
    game::TimeMeasurement::FinishMeasure(game::MeasurementType::Startup);
    EXPECT_TRUE(log().lines().empty());
}

TEST_F(LoggerTest, MeasurementsTimeRealSecondsFromTheLatestStart) {
    game::TimeMeasurement::StartMeasure(game::MeasurementType::Startup);
    Tick(30, 0.1f);
    // Starting again replaces the earlier start: the 30 ticks of 0.1 s before it do not count, and
    // the 5 after it give 0.5 s. Without the replacement the result would be 3.5 s.
    game::TimeMeasurement::StartMeasure(game::MeasurementType::Startup);
    Tick(5, 0.1f);
    game::TimeMeasurement::FinishMeasure(game::MeasurementType::Startup);
    // The first finish used up the start, so this one has nothing to measure and produces the
    // warning checked below.
    game::TimeMeasurement::FinishMeasure(game::MeasurementType::Startup);
    auto lines = log().lines();
    ASSERT_EQ(lines.size(), 2u);
    std::smatch m;
    ASSERT_TRUE(std::regex_match(lines[0].message, m,
                                 std::regex(R"(\[Measurements\] Measured Startup time: ([0-9.]+) seconds)")))
        << lines[0].message;
    EXPECT_NEAR(std::stof(m[1].str()), 0.5f, 1e-4f);
    EXPECT_EQ(lines[1].message, "[Measurements] Attempt to finish measurement of not started Startup measurement");
    EXPECT_EQ(lines[1].type, engine::LogType::Warning);
}

TEST(LogsManagerTest, KeptLineHasTimeSeverityMessageAndTheFirstThousandCharactersOfTheTrace) {
    // The letter changes exactly at the limit of 1000, so a single b in the line would make the
    // full match fail.
    const std::string trace = std::string(1000, 'a') + std::string(4000, 'b');
    const std::string line = game::LogsManager::FormatLine("boom", trace, engine::LogType::Warning);
    EXPECT_TRUE(std::regex_match(line, std::regex(R"(\[\d\d:\d\d:\d\d\]\[Warning\]: boom \n a{1000})"))) << line.substr(0, 60);
    const std::string shortLine = game::LogsManager::FormatLine("m", "tiny", engine::LogType::Log);
    // The time stamp "[hh:mm:ss]" takes 10 characters and varies from run to run, so the
    // comparison begins after it. A trace shorter than the limit is kept whole.
    EXPECT_EQ(shortLine.substr(10), "[Log]: m \n tiny");
}

TEST_F(LoggerTest, KeepsEveryEngineLineOncePerEngineFromAnyThread) {
    game::LogsManager::Install();
    // A second Install must not hook in again, or each line would be stored twice and the count
    // would grow by 402 and not 201.
    game::LogsManager::Install();
    // Lines may already be in the store, so the test compares the growth and not the total.
    const size_t before = game::LogsManager::Count();
    engine::Log::Info("kept line one");
    std::thread other([] {
        for (int i = 0; i < 100; ++i) engine::Log::Warning("from another thread");
    });
    for (int i = 0; i < 100; ++i) engine::Log::Info("from the main thread");
    // The join has to come before the count, as the other thread may still be logging. The 201
    // lines are the single first one plus 100 from each thread.
    other.join();
    EXPECT_EQ(game::LogsManager::Count(), before + 201);
    const std::string all = game::LogsManager::JoinedLogs();
    EXPECT_NE(all.find("][Log]: kept line one \n "), std::string::npos);
    EXPECT_EQ(all.back(), '\n');
    game::LogsManager::CopyLogs();
    EXPECT_EQ(engine::Clipboard::GetText(), game::LogsManager::JoinedLogs());
}

// A long session logs without end; only the newest lines are kept, up to a count and a size.
TEST_F(LoggerTest, KeepsOnlyTheNewestLinesUpToACountAndASize) {
    game::LogsManager::Install();
    struct Case {
        size_t length;
        size_t lines;
    };
    // Each case writes more than one limit allows. Short lines exceed the count limit by 500,
    // while lines of 4000 characters reach the size limit first, with at least 299 more than could
    // fit. The second case starts with the short lines still stored, so they have to be pushed out
    // as well.
    for (const Case c : {Case{8, game::LogsManager::kMaxKeptLines + 500},
                         Case{4000, game::LogsManager::kMaxKeptBytes / 4000 + 300}}) {
        for (size_t i = 0; i < c.lines; ++i) engine::Log::Info(std::string(c.length, 'x') + "#" + std::to_string(i));
        const std::vector<std::string> kept = game::LogsManager::Snapshot();
        size_t bytes = 0;
        for (const std::string& line : kept) bytes += line.size();
        EXPECT_LE(kept.size(), game::LogsManager::kMaxKeptLines);
        EXPECT_LE(bytes, game::LogsManager::kMaxKeptBytes);
        // Full to whichever limit binds (within one line), the newest line last: the oldest went.
        if (c.length == 8) {
            EXPECT_EQ(kept.size(), game::LogsManager::kMaxKeptLines);
        } else {
            // A stored line is longer than its message because of the time, severity, number and
            // any trace, for which 64 characters are allowed. Less free room than one such line
            // means nothing was dropped too early.
            EXPECT_GT(bytes, game::LogsManager::kMaxKeptBytes - (c.length + 64));
        }
        ASSERT_FALSE(kept.empty());
        // The space after the number is part of the stored format and ends the match, so "#12 "
        // cannot be found in a line numbered 123.
        EXPECT_NE(kept.back().find("#" + std::to_string(c.lines - 1) + " "), std::string::npos) << kept.back();
        EXPECT_EQ(kept.front().find("#0 "), std::string::npos);
    }
    EXPECT_EQ(game::LogsManager::Count(), game::LogsManager::Snapshot().size());
}

}  // namespace
