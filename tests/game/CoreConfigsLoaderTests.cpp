/*
 * Runs the whole configuration load against a temporary copy of the authored assets, so that a
 * test can damage one file and leave the rest valid. The fixture makes the copy and points the
 * engine's resources at it; a test then overwrites a file if it needs to and calls LoadAll, in
 * that order, because the result is remembered per engine. A good load hands out one shared set. A
 * failed load returns nothing, leaves a message naming the file and place in LastError, and logs
 * it once however often the load is asked for again.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "game/Configs/LogsCategorySettings.h"
#include "game/Configs/PanelsConfig.h"
#include "game/Configs/PrefabsConfig.h"
#include "game/Core/Config.h"
#include "game/Core/ConfigsLoader.h"
#include "game/Core/LoadedConfigs.h"
#include "support/EngineTest.h"

namespace {

namespace fs = std::filesystem;

// A copy of the authored configuration in a temporary asset root, so one file can be broken.
class ConfigsLoaderTest : public testsupport::EngineTest {
protected:
    // The root must be set before a test's first LoadAll, since the outcome of that call is kept
    // for this engine.
    ConfigsLoaderTest() {
        // A parameterised test is named "Test/Case": keep it one folder so nothing is left behind.
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // The slash in a name such as "IsRefusedWithOneBoundedLine/PricePast32Bits" would
        // otherwise act as a folder separator.
        std::replace(name.begin(), name.end(), '/', '_');
        root = fs::temp_directory_path() / ("skystrike-configs-" + name);
        // A run that was killed never reached the destructor, so its leftovers are cleared before
        // the fresh copy is made.
        fs::remove_all(root);
        fs::create_directories(root);
        // The whole tree: some assets refer to others (sounds to their clips).
        fs::copy(fs::path(SKYSTRIKE_SOURCE_ASSETS), root, fs::copy_options::recursive);
        engine().resources().SetRoot(root);
    }
    // This body runs before the base class destructor, so the folder goes while the base part of
    // the fixture still exists.
    ~ConfigsLoaderTest() override { fs::remove_all(root); }

    // Replaces the whole file. The temporary stream is closed at the end of the statement, so the
    // text is fully on disk before a following LoadAll reads it.
    void Write(const std::string& name, const std::string& text) { std::ofstream(root / "config" / name) << text; }
    int ErrorCount() { return static_cast<int>(log().errors().size()); }

    fs::path root;
};

TEST_F(ConfigsLoaderTest, TheAuthoredAssetsLoadInListOrder) {
    auto configs = game::ConfigsLoader::LoadAll();
    ASSERT_TRUE(configs) << game::ConfigsLoader::LastError();
    EXPECT_TRUE(configs->levelsConfig && configs->balanceConfig && configs->boosterConfig && configs->goalsSpritesConfig);
    ASSERT_TRUE(configs->panelsConfig);
    const game::PanelConfig* pause = configs->panelsConfig->Find(game::SceneType::PausePanel);
    ASSERT_NE(pause, nullptr);
    EXPECT_TRUE(pause->PauseOnOpen);
    // Find returns null for a scene type that has no entry, which callers have to check.
    EXPECT_EQ(configs->panelsConfig->Find(game::SceneType::LobbyPanel), nullptr);
    ASSERT_TRUE(configs->logsCategorySettings);
    ASSERT_EQ(configs->logsCategorySettings->categories.size(), 6u);
    for (const auto& entry : configs->logsCategorySettings->categories) EXPECT_TRUE(entry.Enabled);
    EXPECT_EQ(configs->prefabsConfig->GetWorldsList(), (std::vector<std::string>{"Meadow", "Harbour", "Desert"}));
    EXPECT_EQ(ErrorCount(), 0);
    // Read once per engine: the second call hands out the same set.
    EXPECT_EQ(game::ConfigsLoader::LoadAll(), configs);
}

TEST_F(ConfigsLoaderTest, AMemberOfTheWrongTypeFailsWithTheFileAndPathOnce) {
    Write("PanelsConfig.json", R"({"PanelsConfigs": [{"SceneType": "PausePanel", "PauseOnOpen": "yes"}]})");
    EXPECT_FALSE(game::ConfigsLoader::LoadAll());
    // The second call repeats the remembered failure. It must not log again, which the error count
    // of 1 below confirms.
    EXPECT_FALSE(game::ConfigsLoader::LoadAll());
    EXPECT_EQ(game::ConfigsLoader::LastError(),
              "assets/config/PanelsConfig.json: /PanelsConfigs/0/PauseOnOpen: expected true or false");
    ASSERT_EQ(ErrorCount(), 1);
    EXPECT_NE(log().errors()[0].find("assets/config/PanelsConfig.json: /PanelsConfigs/0/PauseOnOpen"), std::string::npos);
}

TEST_F(ConfigsLoaderTest, BrokenOrMissingFilesNameTheFile) {
    struct Case {
        const char* file;
        const char* text;  // null: delete the file
        const char* expected;
    };
    // The array text is well-formed JSON of the wrong kind, so its error has the path "/" and no
    // line or column. The cut-off text fails while parsing: it is 12 characters long, so the error
    // is at column 13, just past the end.
    const Case cases[] = {
        {"LogsCategorySettings.json", R"({"categories": [{"Category": "Loud"}]})",
         "assets/config/LogsCategorySettings.json: /categories/0/Category: unknown value 'Loud'"},
        {"PrefabsConfig.json", R"({"enemies": [{"WorldID": "Meadow", "EnemiesByLevel": {}}]})",
         "assets/config/PrefabsConfig.json: /enemies/0/EnemiesByLevel: expected an array"},
        {"PrefabsConfig.json", "[1, 2]", "assets/config/PrefabsConfig.json: /: expected an object"},
        {"PanelsConfig.json", nullptr, "assets/config/PanelsConfig.json: the file is missing or cannot be read"},
        {"LevelsConfig.json", "{\"worlds\": [", "assets/config/LevelsConfig.json:1:13: not JSON: "},
    };
    for (const Case& c : cases) {
        // Each case needs its own engine, because the remembered failure of the previous case
        // would be returned again.
        engine::Engine fresh;
        fresh.resources().SetRoot(root);
        const std::string path = (root / "config" / c.file).string();
        std::string saved;
        {
            // The inner block closes the input stream before the same file is rewritten or
            // deleted.
            std::ifstream in(path);
            saved.assign(std::istreambuf_iterator<char>(in), {});
        }
        if (c.text) {
            Write(c.file, c.text);
        } else {
            fs::remove(path);
        }
        EXPECT_FALSE(game::ConfigsLoader::LoadAll()) << c.file;
        EXPECT_EQ(game::ConfigsLoader::LastError().rfind(c.expected, 0), 0u) << game::ConfigsLoader::LastError();
        // Puts the authored text back, also after a deletion, so the next case again meets exactly
        // one bad file.
        Write(c.file, saved);
    }
}

// Designers' files that once crashed, overflowed or slipped through; each now stops start-up with
// one line naming the file and the place.
struct HostileConfig {
    const char* name;
    const char* file;
    // Owned strings, not pointers, because several texts are assembled at run time and must
    // outlive the expression that built them.
    std::string text;
    // Starts with ".json: " where the error has a JSON path, and with the file name where a line
    // and column come in between.
    std::string error;  // substring of the one error line
};

// GoogleTest finds this overload through the argument's namespace and uses it to print the
// parameter, so a failure shows the case name and not the raw bytes of the struct.
void PrintTo(const HostileConfig& c, std::ostream* os) { *os << c.name; }

class ConfigsLoaderHostileTest : public ConfigsLoaderTest, public ::testing::WithParamInterface<HostileConfig> {};

// The size limit matters for values copied from the file into the message: the unknown name of
// 5000 letters has to be shortened to stay under 600 characters.
TEST_P(ConfigsLoaderHostileTest, IsRefusedWithOneBoundedLine) {
    const HostileConfig& c = GetParam();
    Write(c.file, c.text);
    EXPECT_FALSE(game::ConfigsLoader::LoadAll());
    const std::string error = game::ConfigsLoader::LastError();
    EXPECT_EQ(error.rfind(std::string("assets/config/") + c.file, 0), 0u) << error;
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
    EXPECT_LT(error.size(), 600u);
    EXPECT_EQ(ErrorCount(), 1);
}

// Wraps the members in an otherwise valid booster, so they are the only possible fault and the
// path starts with /boosters/0. They follow a comma, so the argument must hold at least one member
// and no trailing comma.
std::string Booster(const std::string& members) {
    return R"({"boosters": [{"Type": "SpeedBooster", )" + members + "}]}";
}
// Places the members in the first goal of the first level of the first world, hence paths such as
// /worlds/0/levels/0/goals/0/count.
std::string Goal(const std::string& members) {
    return R"({"worlds": [{"name": "A", "levels": [{"goals": [{)" + members + "}]}]}]}";
}

// Several values sit just past a limit: 2147483648 is one more than the largest 32-bit integer,
// and 1e39 fits a double but not a float, whose maximum is about 3.4e38. For the nested text, the
// object is level 1 and bracket k stands at column 6 + k, so bracket 128 opens level 129 at column
// 134. The closing lambda turns the case name into the test name, so names must be unique and use
// only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Configs, ConfigsLoaderHostileTest,
    ::testing::Values(
        HostileConfig{"StartAmountPast64Bits", "BoosterConfig.json", Booster(R"("StartAmount": 18446744073709551615)"),
                      ".json: /boosters/0/StartAmount: integer 18446744073709551615 out of 32-bit range"},
        HostileConfig{"PricePast32Bits", "BoosterConfig.json", Booster(R"("Price": 2147483648)"),
                      ".json: /boosters/0/Price: integer 2147483648 out of 32-bit range"},
        HostileConfig{"NegativeDuration", "BoosterConfig.json", Booster(R"("Duration": -1.5)"),
                      ".json: /boosters/0/Duration: must be 0 or more, not -1.5"},
        HostileConfig{"NegativeStartAmount", "BoosterConfig.json", Booster(R"("StartAmount": -2)"),
                      ".json: /boosters/0/StartAmount: must be 0 or more, not -2"},
        HostileConfig{"UndefinedTypeNumber", "BoosterConfig.json", R"({"boosters": [{"Type": 99999}]})",
                      ".json: /boosters/0/Type: unknown value 99999"},
        HostileConfig{"NegativeTypeNumber", "BoosterConfig.json", R"({"boosters": [{"Type": -5}]})",
                      ".json: /boosters/0/Type: unknown value -5"},
        HostileConfig{"TimeNoDoubleHolds", "LevelsConfig.json",
                      R"({"worlds": [{"name": "A", "levels": [{"timeComplete": 1e999}]}]})",
                      "LevelsConfig.json:1:55: number overflow parsing '1e999'"},
        HostileConfig{"NegativeNumberNoDoubleHolds", "BalanceConfig.json", R"({"XpPerPart": -1e999})",
                      "BalanceConfig.json:1:15: number overflow parsing '-1e999'"},
        HostileConfig{"NestedHundredThousandDeep", "BalanceConfig.json",
                      R"({"x": )" + std::string(100000, '[') + std::string(100000, ']') + R"(, "XpPerPart": 1})",
                      "BalanceConfig.json:1:134: nested deeper than 128 levels"},
        HostileConfig{"FloatPastFloatRange", "BalanceConfig.json", R"({"PartsDisappearTime": 1e39})",
                      ".json: /PartsDisappearTime: number 1e+39 out of 32-bit float range"},
        HostileConfig{"NegativeGoalCount", "LevelsConfig.json", Goal(R"("type": 0, "count": -3)"),
                      ".json: /worlds/0/levels/0/goals/0/count: must be 0 or more, not -3"},
        HostileConfig{"UndefinedGoalType", "LevelsConfig.json", Goal(R"("type": 7, "count": 3)"),
                      ".json: /worlds/0/levels/0/goals/0/type: unknown value 7"},
        HostileConfig{"LongUnknownName", "PanelsConfig.json",
                      R"({"PanelsConfigs": [{"SceneType": ")" + std::string(5000, 'P') + R"("}]})",
                      ".json: /PanelsConfigs/0/SceneType: unknown value 'PPPP"}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// Uses a valid file with a single, nearly empty entry, so the values checked can come only from
// the defaults.
TEST_F(ConfigsLoaderTest, AbsentMembersKeepTheDefaultsOfANewAsset) {
    Write("PanelsConfig.json", R"({"PanelsConfigs": [{"SceneType": "LosePanel"}]})");
    auto configs = game::ConfigsLoader::LoadAll();
    ASSERT_TRUE(configs) << game::ConfigsLoader::LastError();
    const game::PanelConfig* lose = configs->panelsConfig->Find(game::SceneType::LosePanel);
    ASSERT_NE(lose, nullptr);
    EXPECT_FALSE(lose->PauseOnOpen);
    EXPECT_EQ(lose->DelayAfterClose, 0.0f);
}

// The getters return plain pointers into the shared set, so comparing addresses proves that
// nothing was copied. Before Fill the holder has no set and LevelsConfig returns null.
TEST_F(ConfigsLoaderTest, FillHandsTheOneSetToTheConfig) {
    auto& config = engine::GameObject::Create("Config").AddComponent<game::Config>();
    EXPECT_EQ(config.LevelsConfig(), nullptr);
    ASSERT_TRUE(game::ConfigsLoader::Fill(config));
    auto configs = game::ConfigsLoader::LoadAll();
    EXPECT_EQ(config.Configs(), configs) << "the holder shares the loaded set, not a copy of it";
    EXPECT_EQ(config.SoundsConfig(), configs->soundsConfig.get());
    EXPECT_EQ(config.PanelsConfig(), configs->panelsConfig.get());
    EXPECT_EQ(config.BalanceConfig(), configs->balanceConfig.get());
    EXPECT_EQ(config.LevelsConfig(), configs->levelsConfig.get());
    EXPECT_EQ(config.BoosterConfig(), configs->boosterConfig.get());
    EXPECT_EQ(config.PrefabsConfig(), configs->prefabsConfig.get());
    EXPECT_EQ(config.GoalsSpritesConfig(), configs->goalsSpritesConfig.get());
    EXPECT_EQ(config.LogsCategorySettings(), configs->logsCategorySettings.get());
}

}  // namespace
