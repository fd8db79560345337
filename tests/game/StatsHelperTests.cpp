/*
 * Checks which balance record the player's stats are read from. The player level is a zero-based
 * index into the records, and an active level-up booster shifts reading one record further until
 * it ends. The fixture fills three records before calling Init, and the tests then change the
 * level or the boosters and compare the getters with the expected record.
 */
#include <gtest/gtest.h>

#include "ProgressFixture.h"

namespace {

using game::BoosterType;

class StatsHelperTest : public progresstest::ProgressFixture {
protected:
    StatsHelperTest() {
        // Every field differs between the three records, so a getter that reads the wrong index
        // cannot pass by chance.
        for (int i = 0; i < 3; ++i) {
            game::PlayerLevelCharacteristics r;
            r.NeededXpToUpLevel = 10 * (i + 1);
            r.FlySpeed = 6.0f + static_cast<float>(i);
            r.RotateSpeed = 90.0f + static_cast<float>(i);
            r.AmountOfBomb = 2 + i;
            r.BombLevel = 10 + i;
            r.BombsDropInterval = 0.3f - 0.1f * static_cast<float>(i);
            r.ReloadTime = 2.0f - 0.5f * static_cast<float>(i);
            r.RangeUpgrade = 1.0f + 0.25f * static_cast<float>(i);
            assets->balanceConfig->PlayerLevelCharacteristics.push_back(r);
        }
        stats().Init();
    }
    game::StatsHelper& stats() { return Get<game::StatsHelper>(); }
    // Every getter agrees with record `i`.
    void ExpectRecord(int i) {
        const auto& r = assets->balanceConfig->PlayerLevelCharacteristics.at(static_cast<size_t>(i));
        EXPECT_EQ(stats().GetFlySpeedOfPlayer(), r.FlySpeed) << i;
        EXPECT_EQ(stats().GetRotateSpeedOfPlayer(), r.RotateSpeed) << i;
        EXPECT_EQ(stats().GetAmountOfPlayerBombs(), r.AmountOfBomb) << i;
        EXPECT_EQ(stats().GetPlayerBombLevel(), r.BombLevel) << i;
        EXPECT_EQ(stats().GetPlayerBombsInterval(), r.BombsDropInterval) << i;
        EXPECT_EQ(stats().GetReloadTime(), r.ReloadTime) << i;
        EXPECT_EQ(stats().GetRangeOfBombingArea(), r.RangeUpgrade) << i;
    }
};

TEST_F(StatsHelperTest, InitPublishesTheInstance) { EXPECT_EQ(game::StatsHelper::Instance, &stats()); }

TEST_F(StatsHelperTest, LevelUpBoosterLendsTheNextRecordForItsDuration) {
    progress().SetPlayerLevel(1);
    ExpectRecord(1);
    auto& boosters = Get<game::BoosterManager>();
    ASSERT_TRUE(boosters.ActivateBooster(BoosterType::SpeedBooster, 1.0f, 1, false));
    ExpectRecord(1);
    ASSERT_TRUE(boosters.ActivateBooster(BoosterType::LevelUpBooster, 1.0f, 1, false));
    ExpectRecord(2);
    // Ending another booster must leave the lent level alone; only the end of the level-up booster
    // takes it back.
    boosters.Clear(BoosterType::SpeedBooster);
    ExpectRecord(2);
    // Seventy ticks outlast the booster's duration of 1.0, so the manager ends it and reading
    // falls back to record 1 without a call from the test.
    Tick(70);
    EXPECT_FALSE(boosters.IsActive(BoosterType::LevelUpBooster));
    ExpectRecord(1);
    EXPECT_TRUE(log().errors().empty());
}

TEST_F(StatsHelperTest, ReadsPastTheLastRecordClampToItWithOneError) {
    progress().SetPlayerLevel(2);
    stats().SetBoosted(BoosterType::LevelUpBooster);  // reads record 3, which does not exist
    // Five rounds of seven getters make 35 reads past the end, yet one error is logged. Getters
    // may be read every frame, and an error per read would flood the log.
    for (int frame = 0; frame < 5; ++frame) ExpectRecord(2);
    EXPECT_EQ(log().errors().size(), 1u);
    progress().SetPlayerLevel(9);
    // The boost is gone, but level 9 is itself past the last index, 2. The clamp still holds, and
    // this new cause adds no second error.
    stats().SetUnboosted(BoosterType::LevelUpBooster);
    ExpectRecord(2);
    EXPECT_EQ(log().errors().size(), 1u);
}

TEST_F(StatsHelperTest, DestroyedHelperLeavesNoInstance) {
    // The static pointer outlives the context, so the helper has to clear it on destruction or
    // later readers would follow a dangling pointer.
    DropContext();
    EXPECT_EQ(game::StatsHelper::Instance, nullptr);
}

}  // namespace
