/*
 * Checks how the booster manager counts, spends, activates and ends boosters. The fixture listens
 * to the added, activated and deactivated signals and writes each to a journal with its frame
 * number, so order and timing can be compared as plain strings. Counts live in a map in the
 * player's progress, where a missing entry means the configured start amount, not zero. Countdowns
 * run on game time and depend on the fixture's runner object, which one test destroys to provoke a
 * refusal.
 */
#include <climits>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ProgressFixture.h"
#include "engine/core/Time.h"

namespace {

using game::BoosterType;

class BoosterManagerTest : public progresstest::ProgressFixture {
protected:
    BoosterManagerTest() {
        // The outer lambda fixes the label and returns the listener. The label is kept as a bare
        // pointer, so callers must pass text that outlives the listener, as the literals below do.
        auto note = [this](const char* what) {
            return [this, what](BoosterType t) {
                journal.Note(std::string(what) + " " + std::string(game::ToString(t)) + " @" +
                             std::to_string(engine::Time::frameCount()));
            };
        };
        Get<game::AddedBoosterSignal>().AddListener(note("Added"));
        Get<game::BoosterActivatedSignal>().AddListener(note("Activated"));
        Get<game::BoosterDeactivatedSignal>().AddListener(note("Deactivated"));
        // An empty map, so that each kind starts out as never stored.
        progress().BoosterCounts = std::make_shared<game::BoosterCountMap>();
    }
    game::BoosterManager& boosters() { return Get<game::BoosterManager>(); }
    // Writes past the manager, so nothing is signalled. The map must exist.
    void SetCount(BoosterType type, int n) { (*progress().BoosterCounts)[type] = n; }
    // Must build the same text as the listener in the constructor, or no comparison with the
    // journal can match.
    std::string Frame(const char* what, BoosterType t, int frame) {
        return std::string(what) + " " + std::string(game::ToString(t)) + " @" + std::to_string(frame);
    }

    progresstest::Journal journal;
};

TEST_F(BoosterManagerTest, ActivationConsumesOnceAndEndsOnALaterFrame) {
    SetCount(BoosterType::SpeedBooster, 2);
    Tick(1);
    const int frame = engine::Time::frameCount();
    ASSERT_TRUE(boosters().ActivateBooster(BoosterType::SpeedBooster, 0.001f, 1, true));
    EXPECT_EQ(boosters().GetBoosterCount(BoosterType::SpeedBooster), 1);
    // The reduced count is already in the saved text when the activation returns.
    EXPECT_NE(store().GetString("SaveData").find(R"("SpeedBooster":1)"), std::string::npos);
    EXPECT_TRUE(boosters().IsActive(BoosterType::SpeedBooster));
    // Activating a running booster reports success but spends nothing and signals nothing: the
    // count stays at 1 and the journal holds a single entry.
    EXPECT_TRUE(boosters().ActivateBooster(BoosterType::SpeedBooster, 5.0f, 1, true)) << "already active";
    EXPECT_EQ(boosters().GetBoosterCount(BoosterType::SpeedBooster), 1);
    EXPECT_EQ(journal.events, std::vector<std::string>{Frame("Activated", BoosterType::SpeedBooster, frame)});

    // A duration shorter than a frame still ends on the next frame, never inside the activation.
    Tick(1);
    EXPECT_EQ(journal.events.back(), Frame("Deactivated", BoosterType::SpeedBooster, frame + 1));
    EXPECT_FALSE(boosters().IsActive(BoosterType::SpeedBooster));
    EXPECT_EQ(boosters().GetRemaining(BoosterType::SpeedBooster), 0.0f);
}

TEST_F(BoosterManagerTest, CountdownRunsOnGameTimeAndHoldsWhilePaused) {
    SetCount(BoosterType::LevelUpBooster, 1);
    Tick(1, 0.1f);
    ASSERT_TRUE(boosters().ActivateBooster(BoosterType::LevelUpBooster, 1.0f, 1, true));
    Tick(4, 0.1f);
    const float left = boosters().GetRemaining(BoosterType::LevelUpBooster);
    // Four ticks leave 0.5 and not 0.6, because the frame of the activation is counted as well:
    // 1.0 - 5 * 0.1.
    EXPECT_NEAR(left, 0.5f, 1e-4f);
    engine::Time::SetTimeScale(0.0f);
    // These frames would add up to 10 s at normal speed, far beyond what is left. With the time
    // scale at 0 the value must not move at all, hence the exact comparison.
    Tick(100, 0.1f);
    EXPECT_EQ(boosters().GetRemaining(BoosterType::LevelUpBooster), left);
    EXPECT_TRUE(boosters().IsActive(BoosterType::LevelUpBooster));
    engine::Time::SetTimeScale(1.0f);
    Tick(5, 0.1f);
    EXPECT_TRUE(boosters().IsActive(BoosterType::LevelUpBooster)) << "reaches 0 now, ends on the next step";
    Tick(1, 0.1f);
    EXPECT_FALSE(boosters().IsActive(BoosterType::LevelUpBooster));
    // Finding the word at position 0 means the entry starts with it. The booster must end exactly
    // once.
    EXPECT_EQ(std::count_if(journal.events.begin(), journal.events.end(),
                            [](const std::string& e) { return e.rfind("Deactivated", 0) == 0; }),
              1);
}

TEST_F(BoosterManagerTest, RefusedActivations) {
    struct Case {
        const char* name;
        int count;
        float duration;
        bool withRunner;
        bool expected;
        const char* warning;
    };
    const Case cases[] = {
        {"no boosters", 0, 5.0f, true, false, nullptr},
        {"zero duration", 3, 0.0f, true, false, nullptr},
        {"no runner", 3, 5.0f, false, false, "BoosterManager: Executor not injected"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        journal.events.clear();
        log().Clear();
        SetCount(BoosterType::CompassBooster, c.count);
        // The runner is not rebuilt, so the case without it has to stay last in the table.
        if (!c.withRunner) engine::Destroy(runner->gameObject());
        Tick(1);
        EXPECT_EQ(boosters().ActivateBooster(BoosterType::CompassBooster, c.duration, 1, true), c.expected);
        // A refusal leaves the count alone, so the check for a runner must not come after the
        // spending.
        EXPECT_EQ(boosters().GetBoosterCount(BoosterType::CompassBooster), c.count);
        EXPECT_TRUE(journal.events.empty());
        EXPECT_EQ(log().warnings(), c.warning ? std::vector<std::string>{c.warning} : std::vector<std::string>{});
    }
}

TEST_F(BoosterManagerTest, ActivationWithoutConsumingLeavesTheCount) {
    SetCount(BoosterType::FreezingBooster, 0);
    // A count of 0 does not matter when nothing is to be consumed.
    EXPECT_TRUE(boosters().ActivateBooster(BoosterType::FreezingBooster, 2.0f, 1, false));
    EXPECT_EQ(boosters().GetBoosterCount(BoosterType::FreezingBooster), 0);
    SetCount(BoosterType::SpeedBooster, 5);
    // The third argument is the number to spend: 5 - 3 = 2.
    EXPECT_TRUE(boosters().ActivateBooster(BoosterType::SpeedBooster, 2.0f, 3, true));
    EXPECT_EQ(boosters().GetBoosterCount(BoosterType::SpeedBooster), 2);
}

// What a count shows is what a tap can spend and what a purchase adds to: a kind the save never
// held a count for owns its start amount (3 level-up boosters here) until it is spent or added to.
TEST_F(BoosterManagerTest, TheShownCountIsTheOneSpentAndAddedTo) {
    struct Case {
        const char* name;
        std::optional<int> stored;
        int shown;
        bool spends;
        int storedAfterSpending;
        int storedAfterAddingThree;
    };
    // The shown count never goes below 0, but adding works on the stored value: -4 shows as 0, and
    // adding 3 stores -1. A kind never stored starts from 3, so spending one stores 2 and adding
    // three stores 6.
    const Case cases[] = {
        {"never stored", std::nullopt, 3, true, 2, 6},
        {"stored 2", 2, 2, true, 1, 5},
        {"stored 0 (spent)", 0, 0, false, 0, 3},
        {"stored negative", -4, 0, false, -4, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (bool spend : {true, false}) {
            // Each half starts from a new map, so the spending does not change what the adding
            // begins with.
            progress().BoosterCounts = std::make_shared<game::BoosterCountMap>();
            if (c.stored) SetCount(BoosterType::LevelUpBooster, *c.stored);
            EXPECT_EQ(boosters().GetBoosterCount(BoosterType::LevelUpBooster), c.shown);
            if (spend) {
                EXPECT_EQ(boosters().TryConsumeBoosters(BoosterType::LevelUpBooster, 1), c.spends);
                const int* after = progress().BoosterCounts->Find(BoosterType::LevelUpBooster);
                // Spending from a start amount must create the entry, or the next read would show
                // the full start amount again.
                ASSERT_NE(after, nullptr);
                EXPECT_EQ(*after, c.storedAfterSpending);
            } else {
                boosters().AddBoosters(BoosterType::LevelUpBooster, 3);
                EXPECT_EQ(*progress().BoosterCounts->Find(BoosterType::LevelUpBooster), c.storedAfterAddingThree);
                EXPECT_NE(store().GetString("SaveData").find("\"LevelUpBooster\":" +
                                                             std::to_string(c.storedAfterAddingThree)),
                          std::string::npos);
            }
        }
    }
}

TEST_F(BoosterManagerTest, AddingNothingDoesNothingAndAMissingMapIsMade) {
    // An amount of 0 neither signals nor saves.
    boosters().AddBoosters(BoosterType::LevelUpBooster, 0);
    EXPECT_TRUE(journal.events.empty());
    EXPECT_FALSE(store().HasKey("SaveData"));

    boosters().AddBoosters(BoosterType::FreezingBooster, 3);
    EXPECT_EQ(*progress().BoosterCounts->Find(BoosterType::FreezingBooster), 3) << "start amount 0: stores 3";
    EXPECT_EQ(journal.events.size(), 1u);

    progress().BoosterCounts = nullptr;
    // With no map at all the manager makes one and stores 1 + 2 = 3 under a single key; kinds that
    // were not added to get no entry.
    boosters().AddBoosters(BoosterType::CompassBooster, 2);
    ASSERT_NE(progress().BoosterCounts, nullptr);
    EXPECT_EQ(progress().BoosterCounts->size(), 1u);
    EXPECT_EQ(boosters().GetBoosterCount(BoosterType::CompassBooster), 3) << "on top of its start amount 1";
}

TEST_F(BoosterManagerTest, AddingHoldsTheCountAtTheIntegerLimit) {
    // Adding 3 would overflow in both cases, which is undefined for a signed int, so the count
    // stops at INT_MAX. From INT_MAX the value cannot change, yet the addition is signalled and
    // saved all the same.
    for (int before : {INT_MAX - 1, INT_MAX}) {
        SCOPED_TRACE(before);
        SetCount(BoosterType::SpeedBooster, before);
        journal.events.clear();
        boosters().AddBoosters(BoosterType::SpeedBooster, 3);
        EXPECT_EQ(boosters().GetBoosterCount(BoosterType::SpeedBooster), INT_MAX);
        EXPECT_EQ(journal.events.size(), 1u) << "still signalled";
        EXPECT_NE(store().GetString("SaveData").find("\"SpeedBooster\":" + std::to_string(INT_MAX)),
                  std::string::npos);
    }
}

TEST_F(BoosterManagerTest, ClearAndResetAllSignalOnlyActiveBoosters) {
    // Clearing a booster that is not running must stay silent.
    boosters().Clear(BoosterType::SpeedBooster);
    EXPECT_TRUE(journal.events.empty());
    ASSERT_TRUE(boosters().ActivateBooster(BoosterType::LevelUpBooster, 5.0f, 1, false));
    ASSERT_TRUE(boosters().ActivateBooster(BoosterType::SpeedBooster, 5.0f, 1, false));
    ASSERT_TRUE(boosters().ActivateBooster(BoosterType::CompassBooster, 5.0f, 1, false));
    boosters().Clear(BoosterType::SpeedBooster);
    // Drops the three activations and the end of the speed booster, so that only what ResetAll
    // signals is compared.
    journal.events.clear();
    boosters().ResetAll();
    const int f = engine::Time::frameCount();
    EXPECT_EQ(journal.events, (std::vector<std::string>{Frame("Deactivated", BoosterType::LevelUpBooster, f),
                                                        Frame("Deactivated", BoosterType::CompassBooster, f)}));
    journal.events.clear();
    // A countdown that survived the reset would add its own Deactivated entry during these frames.
    Tick(600);
    EXPECT_TRUE(journal.events.empty()) << "stopped countdowns never end again";
    EXPECT_TRUE(boosters().ActivateBooster(BoosterType::SpeedBooster, 5.0f, 1, false)) << "can start again";
}

TEST_F(BoosterManagerTest, WithoutProgressCountsReadZeroAndNothingChanges) {
    // Binds the signals and the manager but no progress, so the manager has to work without one.
    ioc::InjectionBinder bare;
    bare.Bind<game::AddedBoosterSignal>().ToSingleton();
    bare.Bind<game::BoosterActivatedSignal>().ToSingleton();
    bare.Bind<game::BoosterDeactivatedSignal>().ToSingleton();
    bare.Bind<game::BoosterManager>().ToSingleton();
    auto& lonely = bare.Get<game::BoosterManager>();
    EXPECT_EQ(lonely.GetBoosterCount(BoosterType::SpeedBooster), 0);
    EXPECT_EQ(log().warnings(), std::vector<std::string>{"BoosterManager: Progress not injected"});
    // With no progress to hold a count, adding is dropped without an error, and both spending and
    // an activation that consumes are refused.
    lonely.AddBoosters(BoosterType::SpeedBooster, 3);
    EXPECT_FALSE(lonely.TryConsumeBoosters(BoosterType::SpeedBooster, 1));
    EXPECT_FALSE(lonely.ActivateBooster(BoosterType::SpeedBooster, 5.0f, 1, true));
    EXPECT_TRUE(lonely.ActivateBooster(BoosterType::SpeedBooster, 5.0f, 1, false)) << "no count needed";
    EXPECT_FALSE(store().HasKey("SaveData"));
}

TEST_F(BoosterManagerTest, ManagerDeathStopsItsCountdowns) {
    // Started without consuming, so no count has to be set; the countdown must be running when the
    // context goes.
    ASSERT_TRUE(boosters().ActivateBooster(BoosterType::SpeedBooster, 5.0f, 1, false));
    // The manager goes away with the context while its countdown is pending. There is nothing left
    // to assert on, so the test passes when the frames below run through.
    DropContext();
    Tick(600);  // a countdown left running would touch freed state (caught by the sanitizers)
}

}  // namespace
