#include <filesystem>
#include <fstream>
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
    ConfigsLoaderTest() {
        root = fs::temp_directory_path() /
               ("skystrike-configs-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(root);
        fs::create_directories(root);
        // The whole tree: some assets refer to others (sounds to their clips).
        fs::copy(fs::path(SKYSTRIKE_SOURCE_ASSETS), root, fs::copy_options::recursive);
        engine().resources().SetRoot(root);
    }
    ~ConfigsLoaderTest() override { fs::remove_all(root); }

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
    EXPECT_EQ(configs->panelsConfig->Find(game::SceneType::LobbyPanel), nullptr);
    ASSERT_TRUE(configs->logsCategorySettings);
    ASSERT_EQ(configs->logsCategorySettings->categories.size(), 6u);
    for (const auto& entry : configs->logsCategorySettings->categories) EXPECT_TRUE(entry.Enabled);
    EXPECT_EQ(configs->prefabsConfig->GetWorldsList(), std::vector<std::string>{"Meadow"});
    EXPECT_EQ(ErrorCount(), 0);
    // Read once per engine: the second call hands out the same set.
    EXPECT_EQ(game::ConfigsLoader::LoadAll(), configs);
}

TEST_F(ConfigsLoaderTest, AMemberOfTheWrongTypeFailsWithTheFileAndPathOnce) {
    Write("PanelsConfig.json", R"({"PanelsConfigs": [{"SceneType": "PausePanel", "PauseOnOpen": "yes"}]})");
    EXPECT_FALSE(game::ConfigsLoader::LoadAll());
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
        engine::Engine fresh;
        fresh.resources().SetRoot(root);
        const std::string path = (root / "config" / c.file).string();
        std::string saved;
        {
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
        Write(c.file, saved);
    }
}

TEST_F(ConfigsLoaderTest, AbsentMembersKeepTheDefaultsOfANewAsset) {
    Write("PanelsConfig.json", R"({"PanelsConfigs": [{"SceneType": "LosePanel"}]})");
    auto configs = game::ConfigsLoader::LoadAll();
    ASSERT_TRUE(configs) << game::ConfigsLoader::LastError();
    const game::PanelConfig* lose = configs->panelsConfig->Find(game::SceneType::LosePanel);
    ASSERT_NE(lose, nullptr);
    EXPECT_FALSE(lose->PauseOnOpen);
    EXPECT_EQ(lose->DelayAfterClose, 0.0f);
}

TEST_F(ConfigsLoaderTest, FillPutsEveryAssetOnTheConfig) {
    auto& config = engine::GameObject::Create("Config").AddComponent<game::Config>();
    ASSERT_TRUE(game::ConfigsLoader::Fill(config));
    auto configs = game::ConfigsLoader::LoadAll();
    EXPECT_EQ(config.panelsConfig, configs->panelsConfig);
    EXPECT_EQ(config.levelsConfig, configs->levelsConfig);
    EXPECT_EQ(&config.PrefabsConfig(), configs->prefabsConfig.get());
    EXPECT_EQ(config.logsCategorySettings, configs->logsCategorySettings);
}

}  // namespace
