/*
 * Reads balance settings from JSON text through ConfigReader and checks the resulting records,
 * defaults, lookups and error texts. The reader carries the file path and the first failure, while
 * Read fills a config that already holds its defaults, so absent keys leave members as they were.
 * The later tests build configs by hand to check the clamped level lookup and the colour limits
 * that draw their choices from a config's palette.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/Configs/BalanceConfig.h"
#include "game/Configs/ConfigReader.h"
#include "game/Configs/ObjectColorIdCount.h"
#include "support/EngineTest.h"

namespace {

class BalanceConfigTest : public testsupport::EngineTest {};

TEST_F(BalanceConfigTest, NewAssetDefaultsSurviveAnEmptyFile) {
    const game::Json json = game::Json::object();
    game::ConfigReader reader(json, "assets/config/BalanceConfig.json");
    game::BalanceConfig config;
    config.XpPerPart = 99;  // the reader must not touch absent members
    game::BalanceConfig::Read(reader, config);
    EXPECT_TRUE(reader.ok());
    EXPECT_EQ(config.XpPerPart, 99);

    // A second, untouched object shows the defaults themselves, since the first had one member
    // changed.
    const game::BalanceConfig fresh;
    EXPECT_EQ(fresh.PartsDisappearTime, 4.0f);
    EXPECT_EQ(fresh.XpPerPart, 1);
    EXPECT_EQ(fresh.costRefillLives, 900);
    EXPECT_EQ(fresh.costRevive, 900);
    EXPECT_TRUE(fresh.PlayerLevelCharacteristics.empty());
    EXPECT_TRUE(fresh.ObjectsColorsSettings.empty());
}

TEST_F(BalanceConfigTest, ReadsListsInAuthoredOrder) {
    const game::Json json = game::Json::parse(R"({
        "PlayerLevelCharacteristics":[{"NeededXpToUpLevel":10,"FlySpeed":6.5,"PlayerModel":"Prefabs/Planes/P0"},
                                      {"NeededXpToUpLevel":25,"AmountOfBomb":3}],
        "EnemySettings":[{"EnemyType":"Armored","XpAfterDeath":8},{"EnemyType":0,"XpAfterDeath":3}],
        "ObjectsColorsSettings":[{"ID":"Yellow","Color":"#FFFF00"},{"ID":"Red","Color":[1,0,0]}],
        "costRevive":500})");
    game::ConfigReader reader(json, "assets/config/BalanceConfig.json");
    game::BalanceConfig config;
    game::BalanceConfig::Read(reader, config);
    // Prints the reader's message on failure and stops before the lists are indexed.
    ASSERT_TRUE(reader.ok()) << reader.error();
    ASSERT_EQ(config.PlayerLevelCharacteristics.size(), 2u);
    EXPECT_EQ(config.PlayerLevelCharacteristics[0].FlySpeed, 6.5f);
    EXPECT_EQ(config.PlayerLevelCharacteristics[0].PlayerModel, "Prefabs/Planes/P0");
    EXPECT_EQ(config.PlayerLevelCharacteristics[1].AmountOfBomb, 3);
    EXPECT_EQ(config.EnemySettings[0].EnemyType, game::EnemyType::Armored);
    // Enemy types may be written as names or as numbers; here 0 reads as Basic.
    EXPECT_EQ(config.EnemySettings[1].EnemyType, game::EnemyType::Basic);
    EXPECT_EQ(config.GetColorIDs(), (std::vector<std::string>{"Yellow", "Red"}));
    // A colour given as three numbers gets an alpha of 1.
    EXPECT_EQ(config.ObjectsColorsSettings[1].Color, glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(config.costRevive, 500);
    // This key is absent from the JSON, so the default stays.
    EXPECT_EQ(config.costRefillLives, 900);
}

TEST_F(BalanceConfigTest, UnknownEnemyTypeIsAnErrorWithItsPath) {
    const game::Json json = game::Json::parse(R"({"EnemySettings":[{"EnemyType":"Flying"}]})");
    game::ConfigReader reader(json, "assets/config/BalanceConfig.json");
    game::BalanceConfig config;
    game::BalanceConfig::Read(reader, config);
    // The message joins the file, the path down to the list index and the rejected value.
    EXPECT_EQ(reader.error(), "assets/config/BalanceConfig.json: /EnemySettings/0/EnemyType: unknown value 'Flying'");
}

TEST_F(BalanceConfigTest, PlaneLevelPastTheLastRecordReadsTheLastAndLogsOnce) {
    game::BalanceConfig config;
    for (int needed : {10, 25, 50}) {
        game::PlayerLevelCharacteristics r;
        r.NeededXpToUpLevel = needed;
        config.PlayerLevelCharacteristics.push_back(r);
    }
    // Levels count from 0, so level 1 is the second record, the one needing 25.
    EXPECT_EQ(config.GetPlayerLevelCharacteristics(1).NeededXpToUpLevel, 25);
    EXPECT_TRUE(log().errors().empty());
    // With three records the last index is 2, so levels 3 and 7 both read the record needing 50.
    // Only the first miss is logged, which is why the message names level 3.
    EXPECT_EQ(config.GetPlayerLevelCharacteristics(3).NeededXpToUpLevel, 50);
    EXPECT_EQ(config.GetPlayerLevelCharacteristics(7).NeededXpToUpLevel, 50);
    ASSERT_EQ(log().errors().size(), 1u);
    EXPECT_NE(log().errors()[0].find("plane level 3 (3 records)"), std::string::npos) << log().errors()[0];

    // An empty list yields a default record instead of an out-of-range read. The total of two
    // errors shows that one config's report does not silence another's.
    game::BalanceConfig empty;
    EXPECT_EQ(empty.GetPlayerLevelCharacteristics(0).NeededXpToUpLevel, 0);
    EXPECT_EQ(log().errors().size(), 2u);
}

TEST_F(BalanceConfigTest, ColourLimitFromJson) {
    struct Case {
        const char* json;
        std::string id;
        int count;
    };
    // A missing or null id becomes an empty string and a missing count becomes 0. A value that is
    // not an object gives both defaults.
    const Case cases[] = {
        {R"({"id":"Red","count":10})", "Red", 10},
        {R"({"count":4})", "", 4},
        {R"({"id":null,"count":2})", "", 2},
        {R"({"id":"Blue"})", "Blue", 0},
        {R"([1,2])", "", 0},
    };
    for (const auto& c : cases) {
        const auto record = game::ObjectColorIdCount::FromJObject(game::Json::parse(c.json));
        EXPECT_EQ(record.ID, c.id) << c.json;
        EXPECT_EQ(record.Count, c.count) << c.json;
    }
    game::ObjectColorIdCount limit{"Red", 3};
    // The text is compared whole, so the order of the keys counts too.
    EXPECT_EQ(limit.ToJObject().dump(), R"({"id":"Red","count":3})");
    EXPECT_EQ(game::ObjectColorIdCount::FromJson(limit.ToJObject()).Count, 3);
}

TEST_F(BalanceConfigTest, ColourLimitOffersThePaletteOnlyWithAContext) {
    game::BalanceConfig config;
    config.ObjectsColorsSettings = {{"Red", {1, 0, 0, 1}}, {"Blue", {0, 0, 1, 1}}};
    game::ObjectColorIdCount limit;
    EXPECT_TRUE(limit.Groups().empty());
    // The limit is given a pointer, so the config is declared first and outlives it.
    limit.SetContext(&config);
    EXPECT_EQ(limit.Groups(), (std::vector<std::string>{"Red", "Blue"}));
}

}  // namespace
