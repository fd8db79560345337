/*
 * Checks how kills and destroyed parts are counted against a level's goals, and how a passed level
 * is booked. Reports go into the progress manager, which announces a refresh, compares its
 * counters with the goals of the current level and, once they are met, starts a wait in game time
 * that ends in the win signal. The tests advance that wait with Tick and read the signals from a
 * journal or from local counters. LevelPassed is called directly and does not need the wait.
 */
#include <climits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ProgressFixture.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Time.h"
#include "engine/platform/Platform.h"
#include "engine/platform/ScriptedPublisherSdk.h"

namespace {

using game::GoalType;
using game::LevelGoal;

class ProgressManagerTest : public progresstest::ProgressFixture {
protected:
    ProgressManagerTest() {
        Get<game::GoalsRefreshedSignal>().AddListener([this] { journal.Note("GoalsRefreshed"); });
        Get<game::StartWaitWinLevel>().AddListener([this] { journal.Note("StartWaitWinLevel"); });
        // The entry carries the game time, so it has no fixed text to search for; the separate
        // counter is what the tests compare.
        Get<game::WinLevelSignal>().AddListener([this] { journal.Note("Win@" + std::to_string(engine::Time::time())); ++wins; });
    }
    void Red(int n) {
        // One call per part, so n parts also send n refresh signals.
        for (int i = 0; i < n; ++i) progress().BuildingPartsDestroyed({"Red"});
    }
    void Units(int level, int n) {
        for (int i = 0; i < n; ++i) progress().EnemyKilled(level);
    }
    int Count(const std::string& event) const {
        return static_cast<int>(std::count(journal.events.begin(), journal.events.end(), event));
    }

    progresstest::Journal journal;
    int wins = 0;
};

const std::vector<LevelGoal> kRedAndUnits = {{GoalType::DestroyBuildingPartsColor, 0, "Red", 5},
                                             {GoalType::KillUnit, 1, "", 3}};

TEST_F(ProgressManagerTest, MixedGoalsWinInEitherOrderTwoGameSecondsAfterTheLast) {
    for (bool partsFirst : {true, false}) {
        SCOPED_TRACE(partsFirst ? "parts first" : "units first");
        // The relaunch gives the second order fresh counters. The listeners added in the
        // constructor belonged to the earlier context, which is why this test counts with its own
        // listeners, added after the relaunch.
        Relaunch();
        int localWins = 0;
        int waits = 0;
        Get<game::WinLevelSignal>().AddListener([&localWins] { ++localWins; });
        Get<game::StartWaitWinLevel>().AddListener([&waits] { ++waits; });
        SetLevels(1, kRedAndUnits);

        // Both branches stop one short of the goals of 5 red parts and 3 units: the first lacks a
        // unit, the second a red part.
        if (partsFirst) {
            Red(5);
            Units(1, 2);
        } else {
            Units(1, 3);
            Red(4);
        }
        EXPECT_EQ(waits, 0);
        EXPECT_FALSE(progress().IsWaitingToComplete());
        if (partsFirst) Units(1, 1); else Red(1);
        EXPECT_EQ(waits, 1);
        EXPECT_TRUE(progress().IsWaitingToComplete());

        Tick(119, 1.0f / 60.0f);  // 1.98 s
        EXPECT_EQ(localWins, 0);
        // 119 steps are 1.98 s and 122 steps are 2.03 s, so the win falls between the two checks
        // around the 2 s mark.
        Tick(3, 1.0f / 60.0f);
        EXPECT_EQ(localWins, 1);
        // A long run afterwards shows that the finished wait does not start again by itself.
        Tick(200);
        EXPECT_EQ(localWins, 1);
    }
}

TEST_F(ProgressManagerTest, RefreshComesBeforeTheWinStartsAndTheWinStartsOnce) {
    SetLevels(1, {{GoalType::DestroyBuildings, 0, "", 2}});
    Red(1);
    progress().BuildingPartsDestroyed({"Blue"});
    progress().BuildingPartsDestroyed({"Green"});
    Units(0, 1);
    // The blue part makes the count 2 and meets the goal, so the wait starts after that report's
    // refresh. The green part and the unit still refresh, but a wait that is already running is
    // not started a second time.
    EXPECT_EQ(journal.events, (std::vector<std::string>{"GoalsRefreshed", "GoalsRefreshed", "StartWaitWinLevel",
                                                        "GoalsRefreshed", "GoalsRefreshed"}));
    EXPECT_EQ(progress().DestroyedBuildings, 3) << "every colour counts for DestroyBuildings";
    EXPECT_EQ(progress().DestroyedPartsColors.at("Blue"), 1);
    EXPECT_EQ(progress().KilledEnemies.at(0), 1);
    Tick(150);
    EXPECT_EQ(wins, 1);
}

TEST_F(ProgressManagerTest, PausedGameHoldsTheWinWait) {
    SetLevels(1, {{GoalType::DestroyBuildingPartsColor, 0, "Red", 1}});
    Red(1);
    Tick(60);  // 1 s
    // The wait counts scaled time, so a time scale of 0 freezes it while frames go on.
    engine::Time::SetTimeScale(0.0f);
    Tick(600);  // 10 s of real time, none of game time
    EXPECT_EQ(wins, 0);
    engine::Time::SetTimeScale(1.0f);
    // Together with the second before the pause this makes 115 ticks, about 1.92 s of game time;
    // the next 10 ticks bring it to 2.08 s, past the 2 s wait.
    Tick(55);
    EXPECT_EQ(wins, 0);
    Tick(10);
    EXPECT_EQ(wins, 1);
}

TEST_F(ProgressManagerTest, GoalWithoutACounterEntryIsNotMetEvenForCountZero) {
    // A count of 0 looks met from the start, but a goal is compared only once its counter has an
    // entry. Kills of level 1 and red parts create other entries; the first level 2 kill and the
    // first blue part create the two that are needed.
    SetLevels(1, {{GoalType::KillUnit, 2, "", 0}, {GoalType::DestroyBuildingPartsColor, 0, "Blue", 0}});
    Units(1, 4);
    Red(3);
    EXPECT_FALSE(progress().IsWaitingToComplete());
    Units(2, 1);
    EXPECT_FALSE(progress().IsWaitingToComplete());
    progress().BuildingPartsDestroyed({"Blue"});
    EXPECT_TRUE(progress().IsWaitingToComplete());
}

TEST_F(ProgressManagerTest, MissingOrEmptyGoalsAreLoggedAndNeverWin) {
    SetLevels(2, {});
    // Level 1 exists with an empty goal list, while level 5 lies beyond the two levels set up, so
    // the two lookups fail with different messages.
    progress().Level = 1;
    Red(1);
    EXPECT_TRUE(log().Contains("Goals are empty for level 1!"));
    progress().Level = 5;
    Red(1);
    EXPECT_TRUE(log().Contains("Missing goals for level 5!"));
    EXPECT_EQ(Count("StartWaitWinLevel"), 0);
    Tick(200);
    EXPECT_EQ(wins, 0);
}

TEST_F(ProgressManagerTest, ContextDeathStopsAPendingWin) {
    SetLevels(1, {{GoalType::DestroyBuildings, 0, "", 1}});
    Red(1);
    ASSERT_TRUE(progress().IsWaitingToComplete());
    const size_t routinesBefore = engine().routines().activeCount();
    DropContext();  // the service and its signals go; the shared runner stays
    // Exactly one routine, the win wait, must leave the shared runner together with the context.
    EXPECT_EQ(engine().routines().activeCount(), routinesBefore - 1);
    // A wait left running would dispatch on a freed signal here (caught by the sanitizers).
    Tick(200);
    EXPECT_EQ(wins, 0);
}

TEST_F(ProgressManagerTest, LevelPassedBooksTheWinInOrder) {
    auto& sdk = engine::Platform::Install(std::make_unique<engine::ScriptedPublisherSdk>());
    SetLevels(3, {{GoalType::DestroyBuildings, 0, "", 1}});
    auto& p = progress();
    p.Level = 1;
    p.GameNum = 4;
    p.DestroyedBuildings = 5;
    p.KilledEnemies[1] = 2;
    p.DestroyedPartsColors["Red"] = 3;
    // This listener runs inside LevelPassed and so fixes the order of its steps: the counters are
    // already cleared, the level and game number are still the old ones, and the rating popup and
    // the save have not happened yet.
    Get<game::LevelPassedSignal>().AddListener([&] {
        // The sum is 0 only if the three counters were cleared; with the values set above it would
        // be 5 + 1 + 1 = 7.
        journal.Note("LevelPassed level=" + std::to_string(p.Level) + " game_num=" + std::to_string(p.GameNum) +
                     " counters=" + std::to_string(p.DestroyedBuildings + static_cast<int>(p.KilledEnemies.size()) +
                                                   static_cast<int>(p.DestroyedPartsColors.size())));
        EXPECT_TRUE(sdk.CallsOf("ShowRateAppPopup").empty());
        EXPECT_FALSE(store().HasKey("SaveData"));
    });
    p.LevelPassed();
    EXPECT_EQ(journal.events, std::vector<std::string>{"LevelPassed level=1 game_num=4 counters=0"});
    EXPECT_EQ(p.GameNum, 5);
    EXPECT_EQ(p.PreviousLevel, 1);
    EXPECT_EQ(p.Level, 2);
    EXPECT_TRUE(p.IsWinForReward);
    // The stored text holds level 2, so the save comes after the level has advanced.
    EXPECT_NE(store().GetString("SaveData").find(R"("level":2,)"), std::string::npos);
    EXPECT_EQ(sdk.CallsOf("ShowRateAppPopup").size(), 1u);
}

TEST_F(ProgressManagerTest, LevelPassedOnTheLastLevelWrapsIntoTheLastWorld) {
    engine::Platform::Install(std::make_unique<engine::ScriptedPublisherSdk>());
    std::vector<game::LevelsConfig::World> worlds;
    for (auto [name, count] : {std::pair{"A", 10}, std::pair{"B", 5}}) {
        std::vector<game::LevelsConfig::Level> levels(static_cast<size_t>(count));
        worlds.emplace_back(name, std::move(levels));
    }
    assets->levelsConfig->worlds = std::move(worlds);
    // Worlds of 10 and 5 levels give indices 0 to 14, and the last world starts at 10. Passing
    // level 14 therefore leads to 10, not to 0 or 15.
    progress().Level = 14;
    progress().LevelPassed();
    EXPECT_EQ(progress().Level, 10);
    EXPECT_EQ(progress().PreviousLevel, 14);
}

TEST_F(ProgressManagerTest, GameNumberHoldsAtTheIntegerLimit) {
    engine::Platform::Install(std::make_unique<engine::ScriptedPublisherSdk>());
    SetLevels(3, {});
    // The number grows by one up to INT_MAX and then stays there, since adding one more would
    // overflow a signed int.
    const std::pair<int, int> cases[] = {{INT_MAX - 1, INT_MAX}, {INT_MAX, INT_MAX}};
    for (const auto& [before, after] : cases) {
        SCOPED_TRACE(before);
        progress().GameNum = before;
        progress().LevelPassed();
        EXPECT_EQ(progress().GameNum, after);
        // The comma closes the search text, so a longer number with the same leading digits does
        // not match.
        EXPECT_NE(store().GetString("SaveData").find("\"game_num\":" + std::to_string(after) + ","),
                  std::string::npos)
            << store().GetString("SaveData");
    }
}

TEST_F(ProgressManagerTest, PlaneLevelSetterMovesTheBoostedLevel) {
    auto& p = progress();
    EXPECT_EQ(p.PlayerLevel(), 0);
    EXPECT_EQ(p.PlayerBoostedLevel, 1);
    p.SetPlayerLevel(3);
    EXPECT_EQ(p.PlayerBoostedLevel, 4);
    // The tutorial check depends on Level, which is still 0 here, and not on the plane level just
    // set to 3.
    EXPECT_TRUE(p.IsTutorialLevel());
    p.Level = 1;
    EXPECT_FALSE(p.IsTutorialLevel());
}

}  // namespace
