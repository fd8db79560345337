/*
 * Checks that the asset paths written in the shipped JSON configurations load as the kind of asset
 * the game needs. A table pairs a file and a pointer into it with a type check; Collect expands
 * the pointer into concrete values, and the parameterised test loads them one by one. A second
 * test goes the other way: it walks the JSON files in the config folder and fails for path-like
 * text that no row of the table reaches. Both build the same JSON path strings, which is what
 * makes their results comparable.
 */
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/core/JsonText.h"
#include "engine/core/Prefab.h"
#include "engine/core/Resources.h"
#include "engine/render/Material.h"
#include "engine/render/Texture2D.h"
#include "game/Scenes/RegisterScenes.h"
#include "support/EngineTest.h"

namespace {

using engine::Json;

// Every member of the shipped configuration that names an asset, with the kind it must load as.
// "*" stands for each element of an array.
struct NamedPaths {
    const char* name;  // the test's name
    const char* file;  // under assets/config/
    // Keys from the document's root down to the value, one step per entry.
    std::vector<std::string> pointer;
    // Receives the loaded asset and tells whether its dynamic type fits.
    std::function<bool(const std::shared_ptr<engine::Asset>&)> isKind;
};

// A null asset gives false as well, so a failed load never counts as the right kind.
template <class T>
bool Is(const std::shared_ptr<engine::Asset>& asset) {
    return std::dynamic_pointer_cast<T>(asset) != nullptr;
}

void PrintTo(const NamedPaths& c, std::ostream* os) {
    *os << c.name;
}

// Built on first use and shared by both tests. A row becomes a test case under its name, so names
// must be unique and made of characters a test name may hold.
const std::vector<NamedPaths>& Table() {
    static const std::vector<NamedPaths> table = {
        {"LevelDescriptions",
         "LevelsConfig.json",
         {"worlds", "*", "levels", "*", "config"},
         Is<engine::TextAsset>},
        {"GroundMaterials",
         "LevelsConfig.json",
         {"worlds", "*", "levels", "*", "groundMaterial"},
         Is<engine::Material>},
        {"BuildingTemplates",
         "PrefabsConfig.json",
         {"enemyBuildings", "*", "BuildingsBySubTypes", "*", "prefabs", "*"},
         Is<engine::Prefab>},
        {"EnemyTemplates",
         "PrefabsConfig.json",
         {"enemies", "*", "EnemiesByLevel", "*", "prefabs", "*"},
         Is<engine::Prefab>},
        {"DecorTemplates",
         "PrefabsConfig.json",
         {"decors", "*", "DecorsBySubType", "*", "prefabs", "*"},
         Is<engine::Prefab>},
        {"PlaneModels",
         "BalanceConfig.json",
         {"PlayerLevelCharacteristics", "*", "PlayerModel"},
         Is<engine::Prefab>},
        {"BoosterIcons", "BoosterConfig.json", {"boosters", "*", "Icon"}, Is<engine::Texture2D>},
        {"GoalColourIcons",
         "GoalsSpritesConfig.json",
         {"goalsColorsSprites", "*", "Sprite"},
         Is<engine::Texture2D>},
        {"GoalUnitIcons", "GoalsSpritesConfig.json", {"killUnitsSprites", "*"}, Is<engine::Texture2D>},
        {"GoalBuildingsIcon", "GoalsSpritesConfig.json", {"destroyBuildingsSprite"}, Is<engine::Texture2D>},
        {"SoundClips", "SoundsConfig.json", {"Sounds", "*", "AudioClips", "*"}, Is<engine::AudioClip>},
        {"MusicClips", "SoundsConfig.json", {"Music", "*", "AudioClips", "*"}, Is<engine::AudioClip>},
    };
    return table;
}

// The string values at `pointer` under `node`, each with its JSON path.
void Collect(const Json& node, const std::vector<std::string>& pointer, size_t at, const std::string& where,
             std::vector<std::pair<std::string, std::string>>& out) {
    // The whole pointer is used up. A value that is not text is passed over without a failure.
    if (at == pointer.size()) {
        if (node.is_string()) out.emplace_back(where, node.get<std::string>());
        return;
    }
    // The star steps into arrays alone; on an object or a missing list the branch ends with
    // nothing collected.
    if (pointer[at] == "*") {
        if (!node.is_array()) return;
        // The index becomes part of the path: Sounds, *, AudioClips, * can yield
        // /Sounds/0/AudioClips/1 for the second clip of the first sound.
        for (size_t i = 0; i < node.size(); ++i)
            Collect(node[i], pointer, at + 1, where + "/" + std::to_string(i), out);
        return;
    }
    // An absent key adds nothing, so entries may leave a member out. The parameterised test
    // catches a pointer that matches nowhere at all.
    if (node.is_object() && node.contains(pointer[at])) {
        Collect(node[pointer[at]], pointer, at + 1, where + "/" + pointer[at], out);
    }
}

class ShippedAssetPathsTest : public testsupport::EngineTest {
protected:
    ShippedAssetPathsTest() {
        // Paths are resolved against the source tree's assets, so this must come before anything
        // is loaded.
        engine().resources().SetRoot(SKYSTRIKE_SOURCE_ASSETS);
        game::RegisterScenes();  // the game's components, which templates name
    }
    // Uses EXPECT because GoogleTest's ASSERT macros need a function that returns void; a failed
    // read is reported with its error text.
    Json Config(const std::string& file) {
        Json doc;
        std::string error;
        EXPECT_TRUE(engine::ReadJsonFile(std::string(SKYSTRIKE_SOURCE_ASSETS) + "/config/" + file, file,
                                         engine::JsonLimits::Asset(), doc, error))
            << error;
        return doc;
    }
};

// The parameter is added in a class of its own, so the plain test below can use the base fixture
// without one.
class ShippedAssetPaths : public ShippedAssetPathsTest, public ::testing::WithParamInterface<NamedPaths> {};

TEST_P(ShippedAssetPaths, EveryPathLoadsAsItsKind) {
    const NamedPaths& c = GetParam();
    std::vector<std::pair<std::string, std::string>> paths;
    Collect(Config(c.file), c.pointer, 0, "", paths);
    // Music may have no clips; for the other rows an empty result means the pointer no longer
    // matches the file. The view makes this a comparison of text, where two char pointers would be
    // compared by address.
    if (std::string_view(c.name) != "MusicClips") {
        EXPECT_FALSE(paths.empty()) << "the table's pointer finds nothing";
    }
    for (const auto& [where, path] : paths) {
        SCOPED_TRACE(std::string(c.file) + ": " + where + ": \"" + path + "\"");
        // Locate is asked first for its error text, which says more about a path that is not found
        // than an empty result of Load.
        const engine::ResourceLocation location = engine::Resources::Locate(path);
        EXPECT_TRUE(location.found()) << location.error;
        auto asset = engine::Resources::Load(path);
        EXPECT_TRUE(asset && c.isKind(asset)) << "does not load as its kind";
    }
    // Errors logged along the way fail the test too, even when an asset of the right kind came
    // back.
    for (const std::string& error : log().errors()) ADD_FAILURE() << error;
}

INSTANTIATE_TEST_SUITE_P(Shipped, ShippedAssetPaths, ::testing::ValuesIn(Table()),
                         [](const ::testing::TestParamInfo<NamedPaths>& c) {
                             return std::string(c.param.name);
                         });

// A member added later that names an asset must join the table, or its path goes unchecked.
TEST_F(ShippedAssetPathsTest, EveryPathLikeTextOfTheConfigsIsInTheTable) {
    std::set<std::string> covered;
    for (const NamedPaths& c : Table()) {
        std::vector<std::pair<std::string, std::string>> paths;
        Collect(Config(c.file), c.pointer, 0, "", paths);
        // The file name and JSON path are joined into one key, such as
        // SoundsConfig.json/Sounds/0/AudioClips/1, so equal paths in two files stay apart.
        for (const auto& [where, path] : paths) covered.insert(std::string(c.file) + where);
    }
    for (const auto& entry :
         std::filesystem::directory_iterator(std::string(SKYSTRIKE_SOURCE_ASSETS) + "/config")) {
        // Looks at the folder's own entries and does not go down into subfolders.
        if (entry.path().extension() != ".json") continue;
        const std::string file = entry.path().filename().string();
        // Held in a std::function and captured by reference so that the lambda can call itself on
        // nested values.
        std::function<void(const Json&, const std::string&)> walk = [&](const Json& node,
                                                                        const std::string& where) {
            if (node.is_string()) {
                // A slash is what makes text count as a path here; other strings are left alone.
                if (node.get<std::string>().find('/') != std::string::npos) {
                    EXPECT_TRUE(covered.count(file + where))
                        << file << ": " << where << " names \"" << node.get<std::string>()
                        << "\" and is not checked";
                }
            } else if (node.is_array()) {
                // The same "/" plus index form that Collect builds. If one of the two changes,
                // lookups in the covered set miss.
                for (size_t i = 0; i < node.size(); ++i) walk(node[i], where + "/" + std::to_string(i));
            } else if (node.is_object()) {
                for (auto it = node.begin(); it != node.end(); ++it) walk(it.value(), where + "/" + it.key());
            }
        };
        walk(Config(file), "");
    }
}

}  // namespace
