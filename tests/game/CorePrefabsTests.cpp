/*
 * Checks how prefab lookups by world, sub-type and level choose a template, and how the manager
 * turns values and paths into loaded prefabs. The fixture registers code-built prefabs under short
 * paths and fills a config that names those paths, so a lookup runs from config record to path to
 * registered object. Results are compared by pointer, which shows that the registered object
 * itself comes back. Logged errors are part of the expected result, so their number and text
 * matter as much as the return value.
 */
#include <memory>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Resources.h"
#include "game/Configs/PrefabsConfig.h"
#include "game/Managers/PrefabsManager.h"
#include "support/EngineTest.h"

namespace {

using Template = std::shared_ptr<engine::Prefab>;

class PrefabsTest : public testsupport::EngineTest {
protected:
    PrefabsTest() {
        for (const char* path : {"T/house1", "T/house2", "T/tower1", "T/tower2", "T/unit", "T/tree"}) {
            auto prefab = std::make_shared<engine::CodePrefab>(
                [name = std::string(path)](engine::Transform* parent) -> engine::GameObject& {
                    return engine::GameObject::Create(name, parent);
                });
            engine::Resources::Register(path, prefab);
            templates[path] = prefab;
        }
        config.enemyBuildings.push_back({"w1", {{"house", {"T/house1", "T/house2"}}, {"tower", {"T/tower1", "T/tower2"}}}});
        config.enemyBuildings.push_back({"w2", {{"hut", {"T/house1"}}}});
        // This second w1 record, placed after w2, serves two tests: the world list must still name
        // w1 once, and a lookup of castle in w1 must not find it here, since the first w1 record
        // decides.
        config.enemyBuildings.push_back({"w1", {{"castle", {"T/tower1"}}}});
        // Level 0 holds one template and level 1 an empty list, so 2 is the first level past the
        // end.
        config.enemies.push_back({"w1", {{{"T/unit"}}, {{}}}});
        // T/missing is not registered above, so rock has a record whose template cannot be loaded.
        config.decors.push_back({"w1", {{"tree", {"T/tree"}}, {"rock", {"T/missing"}}}});
    }
    // A null result would enter the set as an element too, so comparing whole sets also rules out
    // a failed draw.
    std::set<Template> Draws(int n, const std::function<Template()>& draw) {
        std::set<Template> seen;
        for (int i = 0; i < n; ++i) seen.insert(draw());
        return seen;
    }

    // Indexing with an unregistered path inserts a null pointer, so a mistyped key in an
    // expectation would compare against null.
    std::map<std::string, Template> templates;
    game::PrefabsConfig config;
};

TEST_F(PrefabsTest, BuildingSubTypeMatchesOrFallsBackToTheWorldsFirstWithAnError) {
    // If both towers are equally likely, 40 draws miss one of them with a chance of 2 in 2^40.
    auto towers = Draws(40, [&] { return config.GetRandomEnemyBuildingPrefab("w1", "tower"); });
    EXPECT_EQ(towers, (std::set<Template>{templates["T/tower1"], templates["T/tower2"]}));
    EXPECT_TRUE(log().errors().empty());

    auto fallback = config.GetRandomEnemyBuildingPrefab("w1", "castle");
    // The fallback fixes the sub-type, house, but the pick between its two templates stays random.
    EXPECT_TRUE(fallback == templates["T/house1"] || fallback == templates["T/house2"]);
    ASSERT_EQ(log().errors().size(), 1u);
    EXPECT_EQ(log().errors()[0],
              "Found non chosen subtype for building in level, worldID: w1, subType: castle, fix this! Using the first "
              "one...");
}

TEST_F(PrefabsTest, AOneElementListAlwaysYieldsThatElement) {
    auto draws = Draws(10, [&] { return config.GetRandomEnemyPrefab("w1", 0); });
    EXPECT_EQ(draws, std::set<Template>{templates["T/unit"]});
    EXPECT_EQ(config.GetRandomDecorPrefab("w1", "tree"), templates["T/tree"]);
}

TEST_F(PrefabsTest, LookupsWithoutRecordsLogAnErrorAndReturnNone) {
    struct Case {
        const char* what;
        std::function<Template()> lookup;
    };
    const Case cases[] = {
        {"building of unknown world", [&] { return config.GetRandomEnemyBuildingPrefab("w9", "house"); }},
        {"enemy of unknown world", [&] { return config.GetRandomEnemyPrefab("w9", 0); }},
        {"enemy level past the list", [&] { return config.GetRandomEnemyPrefab("w1", 2); }},
        {"negative enemy level", [&] { return config.GetRandomEnemyPrefab("w1", -1); }},
        {"empty template list", [&] { return config.GetRandomEnemyPrefab("w1", 1); }},
        {"decor of unknown sub-type", [&] { return config.GetRandomDecorPrefab("w1", "bush"); }},
        {"decor of unknown world", [&] { return config.GetRandomDecorPrefab("w9", "tree"); }},
        {"template that does not exist", [&] { return config.GetRandomDecorPrefab("w1", "rock"); }},
    };
    for (const Case& c : cases) {
        // Without this, errors of earlier cases would add up and the count of one would fail from
        // the second case on.
        log().Clear();
        EXPECT_EQ(c.lookup(), nullptr) << c.what;
        EXPECT_EQ(log().errors().size(), 1u) << c.what;
    }
}

TEST_F(PrefabsTest, AuthoringListsAreDistinctInOrderOfFirstAppearance) {
    EXPECT_EQ(config.GetWorldsList(), (std::vector<std::string>{"w1", "w2"}));
    EXPECT_EQ(config.GetEnemyBuildingTypes(), (std::vector<std::string>{"house", "tower", "hut", "castle"}));
    EXPECT_EQ(config.GetDecorTypes(), (std::vector<std::string>{"tree", "rock"}));
}

TEST_F(PrefabsTest, ManagerPathsFromValues) {
    game::PrefabsManager manager;
    EXPECT_EQ(manager.GetPrefabPathFromEnumObject(std::string("Enemies/Basic")), "Enemies/Basic");
    EXPECT_TRUE(log().errors().empty());
    EXPECT_EQ(manager.GetPrefabPathFromEnumObject(7), "");
    // An empty std::any has no value to print, so its message ends right after the colon and
    // space.
    EXPECT_EQ(manager.GetPrefabPathFromEnumObject(std::any{}), "");
    EXPECT_EQ(log().errors(), (std::vector<std::string>{"[Log] Not found source type from prefab type object: 7",
                                                        "[Log] Not found source type from prefab type object: "}));
    EXPECT_EQ(manager.LoadPrefab(std::string("T/tree")), templates["T/tree"]);
    // Drops the two errors from the failed conversions, so the check below covers the missing path
    // alone.
    log().Clear();
    EXPECT_EQ(manager.LoadPrefabFromPath("Nowhere/Nothing"), nullptr);
    EXPECT_TRUE(log().lines().empty()) << "a missing synchronous load is silent";
}

TEST_F(PrefabsTest, AsynchronousLoadsCompleteOnALaterFrame) {
    game::PrefabsManager manager;
    auto level = std::make_shared<engine::CodePrefab>(
        [](engine::Transform* parent) -> engine::GameObject& { return engine::GameObject::Create("Level3", parent); });
    // The level loader is given just "Level3", so it has to put this folder in front of the name.
    engine::Resources::Register("Prefabs/Levels/Level3", level);
    auto task = manager.LoadLevelPrefabAsync("Level3");
    EXPECT_FALSE(task->IsCompleted());
    auto missing = manager.LoadPrefabFromPathAsync("Prefabs/Levels/Nope");
    auto empty = manager.LoadPrefabFromPathAsync("");
    EXPECT_TRUE(empty->IsCompleted());
    EXPECT_EQ(empty->Result(), nullptr);
    Tick(3);
    ASSERT_TRUE(task->IsCompleted());
    EXPECT_EQ(task->Result(), level);
    ASSERT_TRUE(missing->IsCompleted());
    EXPECT_EQ(missing->Result(), nullptr);
    auto errors = log().errors();
    ASSERT_EQ(errors.size(), 2u);
    // The empty path was requested last but is reported first: it fails during the call, while the
    // missing resource fails in a later frame.
    EXPECT_EQ(errors[0], "Prefab path is null or empty.");
    // A result of 0 from rfind with start 0 means "begins with"; the rest of the message is left
    // open.
    EXPECT_EQ(errors[1].rfind("[ResourceLoadTask] Failed to load resource of type ", 0), 0u);
}

}  // namespace
