/*
 * Checks how a list of worlds is searched by level number and how it is read from JSON, then reads
 * the real config files and checks them against each other. The search tests build small worlds
 * through Worlds and MakeWorld, whose values follow from a level's position, so a result shows
 * which level was found. A failed search is judged twice, by the value it returns and by the
 * warning in the log; warnings gather during a test, so the order of calls matters. The reading
 * tests pass parsed JSON through a ConfigReader and look at its error state afterwards. ReadAsset
 * does the same for a file on disk, and the last test walks the whole campaign with it.
 */
#include <algorithm>
#include <climits>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Resources.h"
#include "game/Configs/BalanceConfig.h"
#include "game/Configs/BoosterConfig.h"
#include "game/Configs/ConfigReader.h"
#include "game/Configs/GoalsSpritesConfig.h"
#include "game/Configs/LevelsConfig.h"
#include "support/EngineTest.h"

namespace {

using game::LevelsConfig;

// Derives a level's values from its index i inside the world, so that two levels are not mistaken
// for each other. Level 2 of world "B" is named "B2", has a time of 32, a reward of 10 * (2 + 1) =
// 30, one goal with a count of 3 and the ground "GroundB". Other tests here expect these numbers,
// so a changed formula changes their results too.
LevelsConfig::World MakeWorld(const std::string& name, int levels) {
    std::vector<LevelsConfig::Level> list;
    for (int i = 0; i < levels; ++i) {
        // The third argument is the resource path of the level's description, such as "levels/A0".
        // The test that registers a text asset relies on this form.
        list.emplace_back(name + std::to_string(i), 30.0f + static_cast<float>(i), "levels/" + name + std::to_string(i),
                          10 * (i + 1), std::vector<game::LevelGoal>{{game::GoalType::DestroyBuildings, 0, "", i + 1}},
                          "Ground" + name);
    }
    // The list is moved because the world is its last user.
    return LevelsConfig::World(name, std::move(list));
}

// Takes pairs of a world's name and its number of levels. Global level indices run through the
// worlds in the given order: {"A", 10}, {"B", 5} puts 0 to 9 in A and 10 to 14 in B.
LevelsConfig Worlds(std::vector<std::pair<std::string, int>> shape) {
    LevelsConfig config;
    for (auto& [name, count] : shape) config.worlds.push_back(MakeWorld(name, count));
    return config;
}

class LevelsConfigTest : public testsupport::EngineTest {};

// The next index is one higher until the last level, which leads back to the start of the last
// world and not to 0. With 10 and 5 levels, 13 gives 14 and 14 gives 10; with a single world of
// 10, 9 gives 0. Without worlds the answer is 0.
TEST_F(LevelsConfigTest, NextLevelLoopsOverTheLastWorld) {
    struct Case {
        std::vector<std::pair<std::string, int>> worlds;
        int index;
        int expected;
    };
    // Adding one to INT_MAX overflows a signed int, which is undefined, so these cases fit only a
    // lookup that compares before it adds.
    const Case cases[] = {
        {{{"A", 10}, {"B", 5}}, 0, 1},   {{{"A", 10}, {"B", 5}}, 9, 10}, {{{"A", 10}, {"B", 5}}, 13, 14},
        {{{"A", 10}, {"B", 5}}, 14, 10}, {{{"A", 10}}, 9, 0},            {{{"A", 10}}, 3, 4},
        {{}, 0, 0},
        // A saved index at the integer limit loops like any index past the end.
        {{{"A", 10}, {"B", 5}}, INT_MAX, 10}, {{{"A", 10}}, INT_MAX, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Worlds(c.worlds).GetNextLevelIndex(c.index), c.expected) << "index " << c.index;
    }
}

// At a boundary this lookup differs from FindWorldOfLevel: 10 still belongs to A here, while
// FindWorldOfLevel(10) gives B. The two cannot be swapped for one another. Past the end, or with
// no worlds, the ID is an empty string.
TEST_F(LevelsConfigTest, WorldIdCountsTheBoundaryLevelToTheEarlierWorld) {
    const LevelsConfig config = Worlds({{"A", 10}, {"B", 5}});
    const std::pair<int, std::string> cases[] = {{0, "A"}, {9, "A"}, {10, "A"}, {11, "B"}, {15, "B"}, {16, ""}};
    for (const auto& [index, world] : cases) EXPECT_EQ(config.GetWorldIDForLevel(index), world) << index;
    EXPECT_EQ(LevelsConfig{}.GetWorldIDForLevel(0), "");
}

// The argument is a global number counted from 1, and the first half of the result is the position
// inside the world, also counted from 1. Number 11 lies one past A's ten levels, so it gives (1,
// 5): the first of B's five. A number that is not found gives (-1, 0).
TEST_F(LevelsConfigTest, PositionInWorldTakesAOneBasedNumber) {
    const LevelsConfig config = Worlds({{"A", 10}, {"B", 5}});
    EXPECT_EQ(config.GetLevelIndexAndCountInWorld(1), std::make_pair(1, 10));
    EXPECT_EQ(config.GetLevelIndexAndCountInWorld(10), std::make_pair(10, 10));
    EXPECT_EQ(config.GetLevelIndexAndCountInWorld(11), std::make_pair(1, 5));
    EXPECT_EQ(config.GetLevelIndexAndCountInWorld(15), std::make_pair(5, 5));
    // Checked before the failing call below, since the log does not tell which call a warning came
    // from.
    EXPECT_TRUE(log().warnings().empty());

    EXPECT_EQ(config.GetLevelIndexAndCountInWorld(16), std::make_pair(-1, 0));
    EXPECT_EQ(log().warnings(), std::vector<std::string>{"Level with global index 16 not found in LevelsConfig"});

    // Without this the list below would still hold the warning about number 16 and the comparison
    // would fail.
    log().Clear();
    EXPECT_EQ(LevelsConfig{}.GetLevelIndexAndCountInWorld(1), std::make_pair(-1, 0));
    EXPECT_EQ(log().warnings(), std::vector<std::string>{"Worlds list is empty in LevelsConfig"});
}

// Index 12 is counted from 0. A takes the first ten, which leaves 2 for B, so the level is "B2"
// with a reward of 30 and a goal count of 3.
TEST_F(LevelsConfigTest, IndexWalkRunsOnAcrossWorlds) {
    const LevelsConfig config = Worlds({{"A", 10}, {"B", 5}});
    EXPECT_EQ(config.GetTotalLevelCount(), 15);
    const LevelsConfig::Level level = config.GetLevelByIndex(12);
    EXPECT_EQ(level.Name(), "B2");
    EXPECT_EQ(level.SoftReward(), 30);
    EXPECT_EQ(config.GetGroundMaterial(12), "GroundB");
    // An ASSERT and not an EXPECT, because the next line reads through the pointer.
    ASSERT_NE(config.FindGoalsByIndex(12), nullptr);
    EXPECT_EQ(config.FindGoalsByIndex(12)->at(0).Count, 3);
    EXPECT_TRUE(log().warnings().empty());
}

// With 15 levels the last index is 14, so 15 is the first one missing. The lookup by value answers
// with an empty level, those that return pointers with null, and the ground material with an empty
// string.
TEST_F(LevelsConfigTest, MissingLevelWarnsAndGivesEmptyResults) {
    const LevelsConfig config = Worlds({{"A", 10}, {"B", 5}});
    const std::string warning = "Level with index 15 not found in LevelsConfig";

    const LevelsConfig::Level level = config.GetLevelByIndex(15);
    EXPECT_EQ(level.TimeComplete(), 0.0f);
    EXPECT_EQ(level.SoftReward(), 0);
    EXPECT_TRUE(level.Goals().empty());
    EXPECT_EQ(config.FindGoalsByIndex(15), nullptr);
    EXPECT_EQ(config.GetGroundMaterial(15), "");
    EXPECT_EQ(config.FindLevelConfigByIndex(15), nullptr);
    EXPECT_EQ(config.GetLevelByIndex(-1).Name(), "");
    // Five lookups failed above, four for index 15 and then one for -1, and each logged one
    // warning. Reading TimeComplete, SoftReward and Goals from the returned level adds none, so a
    // new lookup above has to be counted here as well.
    const auto warnings = log().warnings();
    ASSERT_EQ(warnings.size(), 5u);
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(warnings[i], warning);
    EXPECT_EQ(warnings[4], "Level with index -1 not found in LevelsConfig");
}

// The asset is registered under the path that MakeWorld gives to level 0 of A, and the lookup
// finds it by that path alone. No file is involved.
TEST_F(LevelsConfigTest, DescriptionIsATextAssetNamedByItsPath) {
    auto asset = std::make_shared<engine::TextAsset>();
    asset->text = R"({"objects":[]})";
    engine::Resources::Register("levels/A0", asset);
    const LevelsConfig config = Worlds({{"A", 2}});

    auto found = config.FindLevelConfigByIndex(0);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->text, asset->text);
    // The test sets no name on the asset, so the name has to come from the path it was registered
    // under.
    EXPECT_EQ(found->name, "levels/A0");

    // Level 1 exists but its description does not. That is logged as an error with the path in it,
    // whereas an unknown index is logged as a warning.
    EXPECT_EQ(config.FindLevelConfigByIndex(1), nullptr) << "levels/A1 does not exist";
    ASSERT_EQ(log().errors().size(), 1u);
    EXPECT_NE(log().errors()[0].find("levels/A1"), std::string::npos);
}

TEST_F(LevelsConfigTest, GoalKinds) {
    using game::GoalType;
    // Each case is a raw enum value, then whether it takes a colour and whether it takes a level.
    // The values 7 and -1 must count as neither, so an odd number in the data does not pass for a
    // known kind.
    const std::pair<int, std::pair<bool, bool>> cases[] = {
        {0, {false, true}}, {1, {false, true}}, {2, {true, false}}, {7, {false, false}}, {-1, {false, false}}};
    for (const auto& [type, expected] : cases) {
        game::LevelGoal goal;
        goal.Type = static_cast<GoalType>(type);
        EXPECT_EQ(goal.IsColorable(), expected.first) << type;
        EXPECT_EQ(goal.IsLeveable(), expected.second) << type;
    }
}

// The text is compared as a whole, so the member order counts: type, count, level, colour. It
// differs from the order of the initialiser, which is type, level, colour, count.
TEST_F(LevelsConfigTest, GoalJsonFormKeepsMemberOrder) {
    game::LevelGoal goal{game::GoalType::DestroyBuildingPartsColor, 1, "Red", 5};
    EXPECT_EQ(goal.ToJObject().dump(), R"({"type":2,"count":5,"level":1,"color":"Red"})");
}

// A goal's type may be written as a name ("KillUnit") or as a number (2), and the first level uses
// both. "L2" has nothing but a name, so its time must read 0 and its goals must be empty.
TEST_F(LevelsConfigTest, ReadsWorldsInOrderWithDefaultsForAbsentMembers) {
    const game::Json json = game::Json::parse(R"({"worlds":[
        {"name":"Meadow","levels":[
            {"name":"L1","timeComplete":60,"config":"levels/x","softReward":5,
             "goals":[{"type":"KillUnit","count":3,"level":1},{"type":2,"count":4,"color":"Red"}]},
            {"name":"L2"}]},
        {"name":"Desert","levels":[]}]})");
    game::ConfigReader reader(json, "assets/config/LevelsConfig.json");
    LevelsConfig config;
    LevelsConfig::Read(reader, config);
    ASSERT_TRUE(reader.ok()) << reader.error();
    ASSERT_EQ(config.worlds.size(), 2u);
    EXPECT_EQ(config.worlds[1].Name(), "Desert");
    const auto& l1 = config.worlds[0].Levels()[0];
    EXPECT_EQ(l1.TimeComplete(), 60.0f);
    ASSERT_EQ(l1.Goals().size(), 2u);
    EXPECT_EQ(l1.Goals()[0].Type, game::GoalType::KillUnit);
    EXPECT_EQ(l1.Goals()[0].Level, 1);
    EXPECT_EQ(l1.Goals()[1].Type, game::GoalType::DestroyBuildingPartsColor);
    EXPECT_EQ(l1.Goals()[1].Color, "Red");
    const auto& l2 = config.worlds[0].Levels()[1];
    EXPECT_EQ(l2.TimeComplete(), 0.0f);
    EXPECT_TRUE(l2.Goals().empty());
}

// The message consists of the file name given to the reader, the path to the member with positions
// counted from 0, and the reason. The bad value sits in the first level of the first world, hence
// /worlds/0/levels/0/timeComplete.
TEST_F(LevelsConfigTest, WrongTypeNamesTheFileAndPath) {
    const game::Json json = game::Json::parse(R"({"worlds":[{"name":"A","levels":[{"timeComplete":"long"}]}]})");
    game::ConfigReader reader(json, "assets/config/LevelsConfig.json");
    LevelsConfig config;
    LevelsConfig::Read(reader, config);
    EXPECT_FALSE(reader.ok());
    EXPECT_EQ(reader.error(), "assets/config/LevelsConfig.json: /worlds/0/levels/0/timeComplete: expected a number");
}

// Meadow has no look at all and must get the defaults. Desert gives four members and must keep the
// default for the others, such as fogStart.
TEST_F(LevelsConfigTest, AWorldsLookIsReadWithTheDefaultsForWhatItLeavesOut) {
    const game::Json json = game::Json::parse(R"({"worlds":[
        {"name":"Meadow","levels":[]},
        {"name":"Desert","levels":[],"look":{"skyColor":"#FFCC80","fogEnd":150,"sunAngles":[40,20,0],
                                             "groundHalfExtent":160}}]})");
    game::ConfigReader reader(json, "assets/config/LevelsConfig.json");
    LevelsConfig config;
    LevelsConfig::Read(reader, config);
    ASSERT_TRUE(reader.ok()) << reader.error();
    // Compared with a default-built look and not with written numbers, so the test still holds
    // when a default changes.
    const game::WorldLook defaults;
    EXPECT_EQ(config.worlds[0].Look().skyColor, defaults.skyColor);
    EXPECT_EQ(config.worlds[0].Look().groundHalfExtent, game::kGroundHalfExtent);
    const game::WorldLook& desert = config.worlds[1].Look();
    // Two hex digits make one channel: in "#FFCC80" red is 255 / 255 = 1 and blue is 0x80 / 255,
    // about 0.502. The tolerance allows for rounding in the conversion.
    EXPECT_NEAR(desert.skyColor.r, 1.0f, 1e-6f);
    EXPECT_NEAR(desert.skyColor.b, 0x80 / 255.0f, 1e-6f);
    EXPECT_EQ(desert.fogEnd, 150.0f);
    EXPECT_EQ(desert.fogStart, defaults.fogStart);
    EXPECT_EQ(desert.sunAngles, glm::vec3(40.0f, 20.0f, 0.0f));
    EXPECT_EQ(desert.groundHalfExtent, 160.0f);
}

// Zero has the right type, so this error comes from a check of the range, yet it names the path in
// the same form as a type error.
TEST_F(LevelsConfigTest, AGroundOfNoSizeIsRefusedAtItsPath) {
    const game::Json json = game::Json::parse(R"({"worlds":[{"name":"A","levels":[],"look":{"groundHalfExtent":0}}]})");
    game::ConfigReader reader(json, "assets/config/LevelsConfig.json");
    LevelsConfig config;
    LevelsConfig::Read(reader, config);
    EXPECT_EQ(reader.error(), "assets/config/LevelsConfig.json: /worlds/0/look/groundHalfExtent: must be more than 0");
}

// The index is counted from 0 here, so 10 is the first level of B. An index past the end gives
// null and one warning.
TEST_F(LevelsConfigTest, TheWorldOfALevelIsTheOneThatHoldsIt) {
    const LevelsConfig config = Worlds({{"A", 10}, {"B", 5}});
    for (const auto& [index, world] : std::vector<std::pair<int, std::string>>{{0, "A"}, {9, "A"}, {10, "B"}, {14, "B"}}) {
        ASSERT_NE(config.FindWorldOfLevel(index), nullptr) << index;
        EXPECT_EQ(config.FindWorldOfLevel(index)->Name(), world) << index;
    }
    EXPECT_TRUE(log().warnings().empty());
    EXPECT_EQ(config.FindWorldOfLevel(15), nullptr);
    EXPECT_EQ(log().warnings(), std::vector<std::string>{"Level with index 15 not found in LevelsConfig"});
}

}  // namespace

namespace {

// Reads "config/<name>.json" in three steps: text, JSON, then T::Read. T needs a default
// constructor and a static Read that takes the reader and the object to fill. The checks are
// EXPECTs because GoogleTest allows ASSERT only in functions that return void; after a failure the
// caller still gets an object, filled as far as reading came.
template <class T>
T ReadAsset(const std::string& name) {
    const std::string file = "config/" + name + ".json";
    auto text = engine::Resources::LoadText(file);
    EXPECT_TRUE(text.has_value()) << file;
    std::string error;
    // A missing file is already recorded as a failure above. The empty object lets the function
    // carry on to its return without an empty optional being read.
    auto json = game::ParseConfigText(text.value_or("{}"), file, error);
    EXPECT_TRUE(json.has_value()) << error;
    T out;
    // The optional must not be dereferenced when parsing failed, so the default-built object goes
    // back as it is.
    if (!json) return out;
    game::ConfigReader reader(*json, "assets/" + file);
    T::Read(reader, out);
    EXPECT_TRUE(reader.ok()) << reader.error();
    return out;
}

// The shipped data: every file reads cleanly and the files agree with each other.
TEST_F(LevelsConfigTest, ShippedCatalogueIsComplete) {
    const auto levels = ReadAsset<LevelsConfig>("LevelsConfig");
    const auto balance = ReadAsset<game::BalanceConfig>("BalanceConfig");
    const auto boosters = ReadAsset<game::BoosterConfig>("BoosterConfig");
    const auto icons = ReadAsset<game::GoalsSpritesConfig>("GoalsSpritesConfig");

    // The campaign: three worlds of ten levels, each with a look of its own.
    ASSERT_EQ(levels.worlds.size(), 3u);
    for (const auto& world : levels.worlds) EXPECT_EQ(world.Levels().size(), 10u) << world.Name();
    // Neighbouring worlds are compared, the first two by sky colour and the last two by fog
    // colour.
    EXPECT_NE(levels.worlds[0].Look().skyColor, levels.worlds[1].Look().skyColor);
    EXPECT_NE(levels.worlds[1].Look().fogColor, levels.worlds[2].Look().fogColor);
    EXPECT_GT(levels.GetLevelByIndex(0).TimeComplete(), 0.0f);
    // The colour names known to the balance. Goals and building parts below must use names from
    // this list.
    const auto palette = balance.GetColorIDs();
    for (const char* c : {"Red", "Green", "Blue", "Yellow"}) {
        EXPECT_NE(std::find(palette.begin(), palette.end(), c), palette.end()) << c;
    }
    EXPECT_GE(balance.PlayerLevelCharacteristics.size(), 6u);
    EXPECT_EQ(balance.EnemySettings.size(), 3u);

    // The count comes from the data, so levels added later are walked too. The ASSERTs in the loop
    // end the whole test at the first level that cannot be examined further.
    for (int i = 0; i < levels.GetTotalLevelCount(); ++i) {
        const auto* goals = levels.FindGoalsByIndex(i);
        ASSERT_NE(goals, nullptr);
        EXPECT_FALSE(goals->empty()) << "level " << i;
        for (const auto& goal : *goals) {
            // An empty string is the answer when no icon matches the goal's type, colour and level
            // together.
            EXPECT_NE(icons.GetIcon(goal.Type, goal.Color, goal.Level), "") << "level " << i;
            // Goals of the other kinds are not held to the palette, since a colour has no part in
            // them.
            if (goal.IsColorable()) {
                EXPECT_NE(std::find(palette.begin(), palette.end(), goal.Color), palette.end()) << goal.Color;
            }
        }
        auto description = levels.FindLevelConfigByIndex(i);
        ASSERT_NE(description, nullptr) << "level " << i;
        const auto json = game::Json::parse(description->text);
        // The member is tested before it is indexed, and && stops at the first false, so a
        // description without "objects" fails here and is not read further.
        ASSERT_TRUE(json.contains("objects") && json["objects"].is_array()) << description->name;
        for (const auto& entry : json["objects"]) {
            ASSERT_TRUE(entry.contains("type") && entry.contains("pos")) << entry.dump();
            // In a building's "colors" the keys are colour names and the values are numbers. The
            // keys must be in the palette and the values must be whole.
            if (entry["type"] == "building" && entry.contains("colors")) {
                for (const auto& [colour, n] : entry["colors"].items()) {
                    EXPECT_NE(std::find(palette.begin(), palette.end(), colour), palette.end()) << colour;
                    EXPECT_TRUE(n.is_number_integer());
                }
            }
        }
    }

    // The count alone would also pass if one type stood there twice, so the loop below looks up
    // the four types one by one.
    ASSERT_EQ(boosters.GetBoosters().size(), 4u);
    for (auto type : {game::BoosterType::SpeedBooster, game::BoosterType::LevelUpBooster,
                      game::BoosterType::FreezingBooster, game::BoosterType::CompassBooster}) {
        EXPECT_GT(boosters.GetBooster(type).Duration(), 0.0f) << game::ToString(type);
        EXPECT_GT(boosters.GetBooster(type).Price(), 0) << game::ToString(type);
    }
    // Comes last so that it also covers errors logged by the lookups in the loops above.
    EXPECT_TRUE(log().errors().empty());
}

}  // namespace
