/*
 * Checks which icon path a goal's type, colour and level select from a small config built in
 * memory, and which lookups fail silently or with an error.
 */
#include <string>

#include <gtest/gtest.h>

#include "game/Configs/GoalsSpritesConfig.h"
#include "support/EngineTest.h"

namespace {

using game::GoalType;

class GoalsSpritesConfigTest : public testsupport::EngineTest {
protected:
    GoalsSpritesConfigTest() {
        // Red is listed twice, so a lookup that took the last match would return icons/red2 and
        // fail.
        config.goalsColorsSprites = {{"Red", "icons/red"}, {"Blue", "icons/blue"}, {"Red", "icons/red2"}};
        config.killUnitsSprites = {"icons/unit0", "icons/unit1"};
        config.destroyBuildingsSprite = "icons/buildings";
    }
    game::GoalsSpritesConfig config;
};

TEST_F(GoalsSpritesConfigTest, IconPerGoal) {
    struct Case {
        int type;
        std::string color;
        int level;
        std::string icon;
    };
    // Type 2 goes by colour and ignores the level, type 1 uses the level as an index, and type 0
    // ignores both.
    const Case cases[] = {
        {2, "Red", 0, "icons/red"},   // first match
        {2, "Blue", 5, "icons/blue"}, {2, "Green", 0, ""},
        {1, "Red", 1, "icons/unit1"}, {0, "", 9, "icons/buildings"},
        {7, "Red", 0, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(config.GetIcon(static_cast<GoalType>(c.type), c.color, c.level), c.icon)
            << c.type << " " << c.color << " " << c.level;
    }
    EXPECT_TRUE(log().errors().empty());
}

TEST_F(GoalsSpritesConfigTest, KillUnitLevelOutsideTheListGivesNoIconAndAnError) {
    // The list has two entries, so 2 is one past its end.
    for (int level : {2, -1}) {
        log().Clear();
        EXPECT_EQ(config.GetIcon(GoalType::KillUnit, "", level), "");
        ASSERT_EQ(log().errors().size(), 1u);
        EXPECT_NE(log().errors()[0].find("enemy level " + std::to_string(level)), std::string::npos)
            << log().errors()[0];
    }
}

}  // namespace
