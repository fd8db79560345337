/*
 * Parses three booster records from JSON and looks them up by type. The first record of a type
 * wins, records may leave fields out, and a type without a record yields an empty one instead of
 * an error.
 */
#include <gtest/gtest.h>

#include "game/Configs/BoosterConfig.h"
#include "game/Configs/ConfigReader.h"
#include "support/EngineTest.h"

namespace {

using game::BoosterType;

class BoosterConfigTest : public testsupport::EngineTest {};

TEST_F(BoosterConfigTest, FirstRecordOfATypeOrTheEmptyRecord) {
    const game::Json json = game::Json::parse(R"({"boosters":[
        {"Type":"SpeedBooster","Name":"Speed","Duration":10,"Price":300,"OpenLevel":2,"StartAmount":2},
        {"Type":"LevelUpBooster","Duration":12,"OpenLevel":9999},
        {"Type":"SpeedBooster","Duration":99}]})");
    game::ConfigReader reader(json, "assets/config/BoosterConfig.json");
    game::BoosterConfig config;
    game::BoosterConfig::Read(reader, config);
    ASSERT_TRUE(reader.ok()) << reader.error();
    // The repeated speed record stays in the list; only the lookup passes over it, giving a
    // duration of 10 and not 99.
    ASSERT_EQ(config.GetBoosters().size(), 3u);

    const auto speed = config.GetBooster(BoosterType::SpeedBooster);
    EXPECT_EQ(speed.Name(), "Speed");
    EXPECT_EQ(speed.Duration(), 10.0f);
    EXPECT_EQ(speed.Price(), 300);
    EXPECT_EQ(speed.StartAmount(), 2);
    EXPECT_EQ(config.GetBooster(BoosterType::LevelUpBooster).OpenLevel(), 9999);

    // Callers get zeros and an empty name here, so a duration of 0 can also mean that no record
    // exists.
    const auto missing = config.GetBooster(BoosterType::CompassBooster);
    EXPECT_EQ(missing.Duration(), 0.0f);
    EXPECT_EQ(missing.StartAmount(), 0);
    EXPECT_EQ(missing.OpenLevel(), 0);
    EXPECT_EQ(missing.Name(), "");
}

}  // namespace
