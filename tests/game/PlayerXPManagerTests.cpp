/*
 * Checks how collected experience turns into plane levels. The fixture's constructor fills the
 * balance config with three thresholds and hooks listeners to the level-up and experience-update
 * signals, which append to two vectors. The tests then feed popups through the manager and compare
 * the progress fields, the recorded signals and the error log.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ProgressFixture.h"

namespace {

class PlayerXPManagerTest : public progresstest::ProgressFixture {
protected:
    PlayerXPManagerTest() {
        // Record i holds the running total needed to leave level i: 10 for level 0, 25 for level
        // 1, 50 for level 2. A level-up does not reduce the total, so these are not per-level
        // amounts.
        for (int needed : {10, 25, 50}) {
            game::PlayerLevelCharacteristics r;
            r.NeededXpToUpLevel = needed;
            assets->balanceConfig->PlayerLevelCharacteristics.push_back(r);
        }
        Get<game::OnPlayerLevelUpSignal>().AddListener([this](int level) { levelUps.push_back(level); });
        Get<game::OnPlayerXPUpdatedSignal>().AddListener([this](int amount) { xpUpdates.push_back(amount); });
    }
    game::PlayerXPManager& xp() { return Get<game::PlayerXPManager>(); }

    std::vector<int> levelUps;
    std::vector<int> xpUpdates;
};

TEST_F(PlayerXPManagerTest, AddXpOnlyAnnounces) {
    xp().AddXp(7);
    // AddXp sends the amount but leaves the total alone; the total grows in CollectPopupXp.
    EXPECT_EQ(xpUpdates, std::vector<int>{7});
    EXPECT_EQ(progress().CollectedXp, 0);
    EXPECT_EQ(progress().PlayerLevel(), 0);
}

TEST_F(PlayerXPManagerTest, LevelUpRuleWithRunningTotals) {
    struct Step {
        int popup;
        int total;
        int level;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    // One call raises the level by at most one. A popup of 40 passes both 10 and 25 yet gives
    // level 1; the next popup of 1 makes the total 41, still past 25, and gives level 2.
    const Case cases[] = {
        {"6 and 6, then 20", {{6, 6, 0}, {6, 12, 1}, {20, 32, 2}}},
        {"40 at once gains one level, the next popup another", {{40, 40, 1}, {1, 41, 2}}},
        {"exactly the threshold", {{10, 10, 1}, {15, 25, 2}, {25, 50, 3}}},
        {"zero popups do not level", {{0, 0, 0}, {9, 9, 0}, {0, 9, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one context, so the total, the level and the recorded signals start over
        // here.
        progress().CollectedXp = 0;
        progress().SetPlayerLevel(0);
        levelUps.clear();
        std::vector<int> expectedLevelUps;
        int level = 0;
        for (const Step& s : c.steps) {
            const bool up = xp().CollectPopupXp(s.popup);
            EXPECT_EQ(progress().CollectedXp, s.total);
            EXPECT_EQ(progress().PlayerLevel(), s.level);
            EXPECT_EQ(progress().PlayerBoostedLevel, s.level + 1);
            EXPECT_EQ(up, s.level != level);
            if (s.level != level) expectedLevelUps.push_back(s.level);
            level = s.level;
        }
        EXPECT_EQ(levelUps, expectedLevelUps);
    }
    EXPECT_TRUE(log().errors().empty());
}

TEST_F(PlayerXPManagerTest, TheLastRecordStillLevelsButPastItThePlaneStaysAndTheGapIsLoggedOnce) {
    progress().CollectedXp = 45;
    progress().SetPlayerLevel(2);  // records 0..2 only
    EXPECT_TRUE(xp().CollectPopupXp(10)) << "55 >= 50, the last record's own threshold";
    EXPECT_EQ(progress().PlayerLevel(), 3);
    EXPECT_TRUE(log().errors().empty());
    // Level 3 has no record, so these calls add experience without a level: 45 + 10 + 0 + 10 +
    // 1000 = 1065. Of the three, a single one logs the gap.
    for (int popup : {0, 10, 1000}) EXPECT_FALSE(xp().CollectPopupXp(popup)) << popup;
    EXPECT_EQ(progress().PlayerLevel(), 3);
    EXPECT_EQ(progress().CollectedXp, 1065) << "the experience is still collected";
    EXPECT_EQ(levelUps, std::vector<int>{3});
    EXPECT_EQ(log().errors().size(), 1u);
}

TEST_F(PlayerXPManagerTest, WithoutRecordsThePlaneNeverLevels) {
    assets->balanceConfig->PlayerLevelCharacteristics.clear();
    EXPECT_FALSE(xp().CollectPopupXp(5));
    EXPECT_FALSE(xp().CollectPopupXp(5));
    EXPECT_EQ(progress().PlayerLevel(), 0);
    EXPECT_EQ(progress().CollectedXp, 10);
    EXPECT_TRUE(levelUps.empty());
    EXPECT_EQ(log().errors().size(), 1u);
}

}  // namespace
