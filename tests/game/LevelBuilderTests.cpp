/*
 * Tests how the level builder turns a level's JSON description and the prefab tables into objects
 * under a hidden root, and what it does when either of them is faulty. The fixture registers
 * descriptions and templates as resources; CreateBuilder then sets the progress and wakes the
 * view, which builds the level within that call. Descriptions, prefab tables, booster levels and
 * signal listeners therefore have to be in place before it. The later tests follow the start
 * signal, the spent lobby skip, the delayed tutorials and the choice of world.
 */
#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "MainContextFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/Configs/BoosterConfig.h"
#include "game/Configs/LevelsConfig.h"
#include "game/Configs/PrefabsConfig.h"
#include "game/Core/Signals.h"
#include "game/Managers/ProgressManager.h"
#include "game/Managers/SavesManager.h"
#include "game/Tutorial/TutorialType.h"
#include "game/Views/World/DecorView.h"
#include "game/Views/World/EnemyBuildingView.h"
#include "game/Views/World/EnemyView.h"
#include "game/Views/World/LevelBuilderView.h"

namespace {

using game::TutorialType;

constexpr const char* kGrass = "Materials/Test/Grass";

// A template of one object carrying the view T, as a world's templates do.
template <class T>
std::shared_ptr<engine::Prefab> ViewTemplate(const std::string& name) {
    // The name is captured by value because the factory runs later, when the argument's string may
    // be gone.
    return std::make_shared<engine::CodePrefab>([name](engine::Transform* parent) -> engine::GameObject& {
        auto& object = engine::GameObject::Create(name, parent);
        object.AddComponent<T>();
        return object;
    });
}

// Five levels of world "W" (descriptions "levels/Test_0".."levels/Test_4"), one template per
// kind, the level-up booster opening on level `levelUpOpens` and the speed booster on `speedOpens`.
class LevelBuilderTest : public contexttest::MainContextTest {
protected:
    LevelBuilderTest() {
        auto levels = std::make_shared<game::LevelsConfig>();
        std::vector<game::LevelsConfig::Level> list;
        for (int i = 0; i < 5; ++i) {
            list.emplace_back("L" + std::to_string(i), 60.0f, "levels/Test_" + std::to_string(i), 10,
                              std::vector<game::LevelGoal>{}, kGrass);
            // Each level starts with an empty but valid description; a test replaces it by
            // registering another text under the same path.
            Describe(i, R"({"objects":[]})");
        }
        levels->worlds.emplace_back("W", std::move(list));
        assets->levelsConfig = levels;

        prefabs = std::make_shared<game::PrefabsConfig>();
        // House stands first on purpose: it is the template an entry without a sub-type falls back
        // to.
        prefabs->enemyBuildings = {{"W", {{"House", {"Test/House"}}, {"Tower", {"Test/Tower"}}}}};
        // The position in the list is the enemy level. Level 0 has a registered template, level 1
        // names a path that is not registered, and level 7 has no entry, which gives the tests two
        // different failures.
        prefabs->enemies = {{"W", {{{"Test/Tank"}}, {{"Test/Missing"}}}}};
        prefabs->decors = {{"W", {{"Tree", {"Test/Tree"}}}}};
        assets->prefabsConfig = prefabs;
        engine::Resources::Register("Test/House", ViewTemplate<game::EnemyBuildingView>("House"));
        engine::Resources::Register("Test/Tower", ViewTemplate<game::EnemyBuildingView>("Tower"));
        engine::Resources::Register("Test/Tank", ViewTemplate<game::EnemyView>("Tank"));
        engine::Resources::Register("Test/Tree", ViewTemplate<game::DecorView>("Tree"));
        engine::Resources::Register(kGrass, grass);
        SetBoosterOpenLevels(1, 2);
    }

    // The parameters take the level-up booster first, while the list below puts the speed booster
    // first; keep the two apart when changing either.
    void SetBoosterOpenLevels(int levelUpOpens, int speedOpens) {
        auto boosters = std::make_shared<game::BoosterConfig>();
        boosters->boosters = {
            game::BoosterConfig::Booster(game::BoosterType::SpeedBooster, 10, 100, speedOpens, 1),
            game::BoosterConfig::Booster(game::BoosterType::LevelUpBooster, 10, 100, levelUpOpens, 1)};
        assets->boosterConfig = boosters;
    }
    // The text is stored unparsed, so a malformed description shows up only when a builder reads
    // it.
    static void Describe(int level, const std::string& text) {
        auto asset = std::make_shared<engine::TextAsset>();
        asset->text = text;
        engine::Resources::Register("levels/Test_" + std::to_string(level), asset);
    }

    // The main scene's builder, registering with the running context as the scene's views do.
    game::LevelBuilderView& CreateBuilder(int level, bool skipLobby = false, engine::Light* sun = nullptr) {
        // Level and flag are written on each call, so a value a test set earlier is overwritten by
        // the arguments, and a skipLobby left out means false.
        Get<game::ProgressManager>().Level = level;
        Get<game::ProgressManager>().SkipLobby = skipLobby;
        auto& object = engine::GameObject::Create("LevelBuilder");
        // Its fields are set in the scene before it wakes up.
        object.SetActive(false);
        auto& view = object.AddComponent<game::LevelBuilderView>();
        // The view gets a plain pointer into the fixture's config, so edits a test makes through
        // prefabs before this call are seen by the builder.
        view.prefabsConfig = prefabs.get();
        view.player = player;
        view.ground = ground;
        view.sun = sun;
        // Waking the view registers it, and the level is built and, for a direct start, started
        // before this returns. That is why the tests can look at the result without a tick.
        object.SetActive(true);
        return view;
    }
    // Has to run before CreateBuilder when a direct start is to be counted, since that signal is
    // sent inside the call.
    void ListenToSignals() {
        Get<game::LevelStartedSignal>().AddListener([this] { ++levelStarts; });
        Get<game::StartTutorialSignal>().AddListener(
            [this](TutorialType type) { tutorials.push_back(type); });
    }
    template <class T>
    static std::vector<T*> Placed(const game::LevelBuilderView& builder) {
        // The argument true includes inactive objects; without it a level still hidden would yield
        // an empty list. The level must have been built, as a null root is not checked for.
        return builder.Level()->GetComponentsInChildren<T>(true);
    }
    // The tolerance absorbs the rounding of angles read back from a rotation: 90.0004 passes,
    // while 90.5 is half a degree from the nearest whole number and fails.
    static bool WholeDegrees(float degrees) { return std::abs(degrees - std::round(degrees)) < 1e-3f; }

    std::shared_ptr<game::PrefabsConfig> prefabs;
    std::shared_ptr<engine::Material> grass = std::make_shared<engine::Material>();
    // The player and the ground are created after the base fixture is constructed and before this
    // class's constructor body runs, so the engine is already up.
    engine::GameObject* player = &engine::GameObject::Create("Player");
    engine::MeshRenderer* ground = &engine::GameObject::Create("Ground").AddComponent<engine::MeshRenderer>();
    int levelStarts = 0;
    std::vector<TutorialType> tutorials;
};

TEST_F(LevelBuilderTest, EmptyObjectsBuildAHiddenEmptyLevelAndStillPlaceThePlaneAndTheGround) {
    // The description's y is the world's z: the plane is expected at (5, 0, -3), turned by 90
    // degrees about the vertical axis.
    Describe(3, R"({"objects":[],"spawnPosition":{"pos":{"x":5,"y":-3},"angle":90}})");
    auto& builder = CreateBuilder(3);

    engine::GameObject* level = builder.Level();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->name, "Level");
    EXPECT_EQ(level->parentObject(), &builder.gameObject());
    EXPECT_TRUE(level->transform().children().empty());
    EXPECT_FALSE(level->activeSelf()) << "hidden until the level starts";
    const glm::vec3 at = player->transform().position();
    EXPECT_NEAR(at.x, 5.0f, 1e-5f);
    EXPECT_NEAR(at.y, 0.0f, 1e-5f);
    EXPECT_NEAR(at.z, -3.0f, 1e-5f);
    const glm::vec3 angles = player->transform().eulerAngles();
    EXPECT_NEAR(angles.y, 90.0f, 1e-3f);
    EXPECT_NEAR(angles.x, 0.0f, 1e-3f);
    EXPECT_NEAR(angles.z, 0.0f, 1e-3f);
    // Compares pointers, so the ground must carry the registered material itself and not a copy.
    EXPECT_EQ(ground->sharedMaterial(), grass);
    EXPECT_TRUE(log().errors().empty()) << log().errors().front();
}

TEST_F(LevelBuilderTest, WithoutASpawnPositionThePlaneKeepsItsPlace) {
    // The height of 2 matters: a builder that put the plane on the ground or at the origin would
    // be noticed.
    player->transform().SetPosition(glm::vec3(1.0f, 2.0f, 3.0f));
    CreateBuilder(3);
    EXPECT_EQ(player->transform().position(), glm::vec3(1.0f, 2.0f, 3.0f));
}

TEST_F(LevelBuilderTest, EveryKnownEntryIsPlacedUnderTheLevelOnTheGround) {
    // Five entries give four objects: the type is matched with its case, so the second entry is
    // passed over without a log line, and the last one lacks a sub-type.
    Describe(3, R"({"objects":[
        {"type":"building","pos":{"x":-6,"y":12},"subType":"Tower","level":1},
        {"type":"Building","pos":{"x":1,"y":1},"subType":"House","level":0},
        {"type":"enemy","pos":{"x":2,"y":20},"level":0},
        {"type":"decor","pos":{"x":11,"y":8},"subType":"Tree"},
        {"type":"building","pos":{"x":4,"y":-2},"level":0}]})");
    auto& builder = CreateBuilder(3);

    // The views come back in the order of the description, Tower before House, which the indices
    // below depend on.
    const auto buildings = Placed<game::EnemyBuildingView>(builder);
    const auto enemies = Placed<game::EnemyView>(builder);
    const auto decor = Placed<game::DecorView>(builder);
    ASSERT_EQ(buildings.size(), 2u) << "\"Building\" is no type";
    ASSERT_EQ(enemies.size(), 1u);
    ASSERT_EQ(decor.size(), 1u);
    EXPECT_EQ(buildings[0]->gameObject().name, "Tower");
    EXPECT_EQ(buildings[0]->transform().position(), glm::vec3(-6.0f, 0.0f, 12.0f));
    EXPECT_EQ(buildings[0]->level, 1);
    EXPECT_EQ(buildings[1]->gameObject().name, "House") << "no sub-type takes the world's first";
    EXPECT_EQ(buildings[1]->transform().position(), glm::vec3(4.0f, 0.0f, -2.0f));
    EXPECT_EQ(enemies[0]->transform().position(), glm::vec3(2.0f, 0.0f, 20.0f));
    EXPECT_EQ(decor[0]->transform().position(), glm::vec3(11.0f, 0.0f, 8.0f));
    EXPECT_EQ(decor[0]->SubType(), "Tree");
    // Enemies and decor may face any whole degree, so the heading is not compared with a number;
    // only a tilt about the other two axes is ruled out.
    for (const engine::Transform* t : {&enemies[0]->transform(), &decor[0]->transform()}) {
        const glm::vec3 angles = t->eulerAngles();
        EXPECT_TRUE(WholeDegrees(angles.y)) << angles.y;
        EXPECT_NEAR(angles.x, 0.0f, 1e-3f);
        EXPECT_NEAR(angles.z, 0.0f, 1e-3f);
    }
    for (const auto* object :
         {&buildings[0]->gameObject(), &enemies[0]->gameObject(), &decor[0]->gameObject()}) {
        EXPECT_EQ(object->parentObject(), builder.Level());
        EXPECT_FALSE(object->activeInHierarchy());
    }
    // The one line: the missing sub-type's fallback.
    ASSERT_EQ(log().errors().size(), 1u);
    EXPECT_NE(log().errors()[0].find("subType: , fix this! Using the first one..."), std::string::npos);

    // The placed objects are active themselves and hidden only through their parent, so switching
    // on the root is enough to show them.
    builder.ShowLevel();
    EXPECT_TRUE(builder.Level()->activeSelf());
    EXPECT_TRUE(enemies[0]->gameObject().activeInHierarchy());
}

TEST_F(LevelBuilderTest, TheReservationPassChargesTheRequiredColoursBeforeAnyBuildingIsColoured) {
    // Buildings without parts colour nothing, so the limit shows the reservation alone.
    Describe(3, R"({"objects":[
        {"type":"building","pos":{},"subType":"House","level":0,"colors":{"red":3}},
        {"type":"building","pos":{},"subType":"House","level":0,"colors":{"red":2}}],
      "colorLimits":[{"id":"red","count":10}]})");
    auto& builder = CreateBuilder(3);
    ASSERT_EQ(builder.ColorLimits().size(), 1u);
    EXPECT_EQ(builder.ColorLimits()[0].ID, "red");
    // The two buildings require 3 and 2 reds, which leaves 10 - 5 = 5 of the limit.
    EXPECT_EQ(builder.ColorLimits()[0].Count, 5);
}

// Two kinds of gap are covered: a listed path with nothing registered under it, and a sub-type
// that is not listed. Both cost one object and one error, and the third entry is still placed.
TEST_F(LevelBuilderTest, AMissingTemplateLeavesOnlyThatObjectOut) {
    Describe(3, R"({"objects":[
        {"type":"enemy","pos":{"x":1},"level":1},
        {"type":"decor","pos":{"x":2},"subType":"Bush"},
        {"type":"enemy","pos":{"x":3},"level":0}]})");
    auto& builder = CreateBuilder(3);
    const auto enemies = Placed<game::EnemyView>(builder);
    ASSERT_EQ(enemies.size(), 1u);
    EXPECT_EQ(enemies[0]->transform().position().x, 3.0f);
    EXPECT_TRUE(Placed<game::DecorView>(builder).empty());
    ASSERT_EQ(log().errors().size(), 2u) << "PrefabsConfig names each missing template";
    EXPECT_NE(log().errors()[0].find("Test/Missing"), std::string::npos) << log().errors()[0];
    EXPECT_NE(log().errors()[1].find("Bush"), std::string::npos) << log().errors()[1];
}

TEST_F(LevelBuilderTest, ATemplateWithoutItsViewIsPlacedButNotSetUpWithAWarning) {
    engine::Resources::Register("Test/Bare", std::make_shared<engine::CodePrefab>(
                                                 [](engine::Transform* parent) -> engine::GameObject& {
                                                     return engine::GameObject::Create("Bare", parent);
                                                 }));
    // Index 0 is world W. The entry is added before the builder is created, so the sub-type is
    // found and only the view is absent.
    prefabs->decors[0].DecorsBySubType.push_back({"Bare", {"Test/Bare"}});
    Describe(3, R"({"objects":[{"type":"decor","pos":{"x":7,"y":1},"subType":"Bare"}]})");
    auto& builder = CreateBuilder(3);
    ASSERT_EQ(builder.Level()->transform().children().size(), 1u);
    EXPECT_EQ(builder.Level()->transform().children()[0]->position(), glm::vec3(7.0f, 0.0f, 1.0f));
    EXPECT_TRUE(log().errors().empty());
    EXPECT_TRUE(log().Contains("template 'Test/Bare' carries no DecorView"));
}

struct ContentErrorCase {
    const char* name;
    int level;
    const char* description;  // null: the level has none of its own
    const char* error;        // a part of the one error line
};
// GoogleTest finds this overload through the type's namespace and prints the case name; without it
// a failure would show the struct's raw bytes.
void PrintTo(const ContentErrorCase& c, std::ostream* os) {
    *os << c.name;
}

class LevelBuilderContentErrorTest : public LevelBuilderTest,
                                     public ::testing::WithParamInterface<ContentErrorCase> {};

TEST_P(LevelBuilderContentErrorTest, LogsOneLineWithTheLevelAndThePathAndBuildsNothing) {
    const ContentErrorCase& c = GetParam();
    // A null description leaves the resources untouched, so the level number alone causes the
    // error.
    if (c.description) Describe(c.level, c.description);
    auto& builder = CreateBuilder(c.level);

    ASSERT_EQ(log().errors().size(), 1u) << log().errors().back();
    const std::string line = log().errors()[0];
    EXPECT_NE(line.find("level " + std::to_string(c.level) + " is not built"), std::string::npos) << line;
    EXPECT_NE(line.find(c.error), std::string::npos) << line;
    EXPECT_EQ(builder.Level(), nullptr);
    EXPECT_TRUE(builder.transform().children().empty()) << "nothing half-built is left";
    // The ground's material is still unset, which shows that a refused level does not change the
    // scene outside its own root either.
    EXPECT_EQ(ground->sharedMaterial(), nullptr);
    // A few more frames run after the refusal, so that code which expects a level would get the
    // chance to fail on the null one.
    Tick(3);
}

const ContentErrorCase kContentErrors[] = {
    {"EnemyWithoutLevel", 3,
     R"({"objects":[{"type":"decor","pos":{},"subType":"Tree"},{"type":"enemy","pos":{}}]})",
     "levels/Test_3: /objects/1/level: missing member"},
    {"NotJson", 2, R"({"objects":)", "levels/Test_2:1:12: not JSON"},
    {"SpawnPositionWithoutAngle", 1, R"({"objects":[],"spawnPosition":{"pos":{}}})",
     "levels/Test_1: /spawnPosition/angle: missing member"},
    {"EnemyLevelWithoutTemplates", 3,
     R"({"objects":[{"type":"decor","pos":{},"subType":"Tree"},{"type":"enemy","pos":{},"level":7}]})",
     "levels/Test_3: /objects/1/level: world 'W' has no enemies of level 7"},
    {"LevelPastTheCatalogue", 9, nullptr, "it has no level description"},
};

// The case names become part of the test names, so they must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Cases, LevelBuilderContentErrorTest, ::testing::ValuesIn(kContentErrors),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(LevelBuilderTest, AWorldWithoutTemplatesIsAContentErrorOfTheLevel) {
    Describe(3, R"({"objects":[{"type":"building","pos":{},"subType":"House","level":0}]})");
    // With the world's whole table gone there is no first template to fall back to, so the level
    // is refused; a single missing sub-type costs only an error line.
    prefabs->enemyBuildings.clear();
    auto& builder = CreateBuilder(3);
    ASSERT_EQ(log().errors().size(), 1u);
    EXPECT_NE(log().errors()[0].find("levels/Test_3: /objects/0: world 'W' has no building templates"),
              std::string::npos)
        << log().errors()[0];
    EXPECT_EQ(builder.Level(), nullptr);
}

TEST_F(LevelBuilderTest, WithoutAPlaneTheSpawnPositionIsSkippedWithAWarning) {
    Describe(3, R"({"objects":[],"spawnPosition":{"pos":{"x":5,"y":-3},"angle":90}})");
    engine::Destroy(player);
    // The tick gives the destruction a frame to take effect, and the pointer is cleared afterwards
    // because CreateBuilder copies it into the view.
    Tick();
    player = nullptr;
    auto& builder = CreateBuilder(3);
    ASSERT_NE(builder.Level(), nullptr);
    EXPECT_TRUE(log().errors().empty());
    EXPECT_TRUE(log().Contains("no plane to put at the level's spawn position"));
}

struct DirectStartCase {
    const char* name;
    int level;
    bool skipLobby;
    // The number of start signals expected by the time CreateBuilder returns; the later dispatch
    // by hand is not part of it.
    int levelStarts;
};
void PrintTo(const DirectStartCase& c, std::ostream* os) {
    *os << c.name;
}

class LevelBuilderDirectStartTest : public LevelBuilderTest,
                                    public ::testing::WithParamInterface<DirectStartCase> {};

TEST_P(LevelBuilderDirectStartTest, StartsTheLevelAgainWhenItRegisters) {
    // The listener goes in first, or the signal sent while the builder registers would be missed.
    ListenToSignals();
    auto& builder = CreateBuilder(GetParam().level, GetParam().skipLobby);
    EXPECT_EQ(levelStarts, GetParam().levelStarts);
    ASSERT_NE(builder.Level(), nullptr);
    EXPECT_EQ(builder.Level()->activeSelf(), GetParam().levelStarts > 0) << "the start shows the level";

    // The lobby's play button starts it later; the builder hears that.
    Get<game::LevelStartedSignal>().Dispatch();
    EXPECT_TRUE(builder.Level()->activeSelf());
}

// Level 0 starts directly without the flag. Level 3 does so only with it and otherwise stays
// hidden until the signal comes.
INSTANTIATE_TEST_SUITE_P(Cases, LevelBuilderDirectStartTest,
                         ::testing::Values(DirectStartCase{"FirstLevel", 0, false, 1},
                                           DirectStartCase{"SkipLobby", 3, true, 1},
                                           DirectStartCase{"FromTheLobby", 3, false, 0}),
                         [](const auto& param) { return std::string(param.param.name); });

// A retry sets SkipLobby for the start that follows it; left set, every later start would skip
// the lobby too.
TEST_F(LevelBuilderTest, TheSkipIsSpentByTheStartItWasSetForAndTheClearedFlagIsSaved) {
    // Records the flag as a listener sees it during each start, which shows that it is cleared
    // only after the signal has gone out.
    std::vector<bool> skipAtStart;
    Get<game::LevelStartedSignal>().AddListener(
        [this, &skipAtStart] { skipAtStart.push_back(Get<game::ProgressManager>().SkipLobby); });
    Get<game::ProgressManager>().SkipLobby = true;
    // The raised flag is saved first, so that the load further down would bring it back if the
    // builder cleared it only in memory.
    Get<game::SavesManager>().Save();

    auto& builder = CreateBuilder(3, true);
    EXPECT_EQ(skipAtStart, std::vector<bool>{true}) << "the start itself still sees the flag";
    EXPECT_TRUE(builder.Level()->activeSelf());
    EXPECT_FALSE(Get<game::ProgressManager>().SkipLobby);

    // The next run of the main scene reads the cleared flag and waits for the lobby's play.
    Relaunch();
    // Relaunching alone does not prove the flag was stored; the load reads what the builder saved.
    Get<game::SavesManager>().Load();
    EXPECT_FALSE(Get<game::ProgressManager>().SkipLobby);
    levelStarts = 0;
    ListenToSignals();
    // The loaded flag is handed back in because CreateBuilder would otherwise write its default of
    // false and hide a wrong save.
    CreateBuilder(3, Get<game::ProgressManager>().SkipLobby);
    EXPECT_EQ(levelStarts, 0);
}

TEST_F(LevelBuilderTest, TheThreeTutorialsAreAskedForOneRealSecondAfterTheStartWhilePaused) {
    // Both boosters open on level 0, so all three tutorials fall due at the same start.
    SetBoosterOpenLevels(0, 0);
    ListenToSignals();
    CreateBuilder(0);
    ASSERT_EQ(levelStarts, 1);
    // Scaled time stands still from here on, so a delay counted in it would never end and the
    // tutorials would not come.
    engine::Time::SetTimeScale(0.0f);
    // Nine ticks make 0.9 s and two more make 1.1 s. Stopping on either side of 1.0 keeps the
    // rounding of the summed steps out of the result.
    Tick(9, 0.1f);
    EXPECT_TRUE(tutorials.empty()) << "0.9 s";
    Tick(2, 0.1f);
    EXPECT_EQ(tutorials, (std::vector<TutorialType>{TutorialType::Main, TutorialType::LevelUpBooster,
                                                    TutorialType::SpeedBooster}));
    Tick(20, 0.1f);
    EXPECT_EQ(tutorials.size(), 3u) << "once each";
}

TEST_F(LevelBuilderTest, EachBoosterTutorialComesOnTheLevelItOpensAndNoneElsewhere) {
    SetBoosterOpenLevels(1, 2);
    ListenToSignals();
    // Level 2 is where only the speed booster opens, and the skip makes it start without the
    // lobby. The main tutorial must stay away here.
    CreateBuilder(2, true);
    Tick(11, 0.1f);
    EXPECT_EQ(tutorials, (std::vector<TutorialType>{TutorialType::SpeedBooster}));

    tutorials.clear();
    // The level changes without a new builder. No booster opens on level 4, so a builder that
    // still went by level 2 would ask for the speed tutorial again.
    Get<game::ProgressManager>().Level = 4;
    Get<game::LevelStartedSignal>().Dispatch();
    Tick(11, 0.1f);
    EXPECT_TRUE(tutorials.empty());
}

TEST_F(LevelBuilderTest, LeavingTheSceneInsideTheDelaySendsNoTutorial) {
    ListenToSignals();
    auto& builder = CreateBuilder(0);
    Tick(5, 0.1f);
    // The builder goes after 0.5 s, and the following ticks carry the clock to 1.5 s, well past
    // the moment the tutorial was due.
    engine::Destroy(&builder.gameObject());
    Tick(10, 0.1f);
    EXPECT_TRUE(tutorials.empty());
}

TEST_F(LevelBuilderTest, AContextThatDiesInsideTheDelayIsNotReachedAfterwards) {
    CreateBuilder(0);
    Tick(5, 0.1f);
    // The view outlives its mediator and the context's signals; its routine must not use them.
    DropContext();
    Tick(10, 0.1f);
    EXPECT_TRUE(log().errors().empty());
}

}  // namespace

// A second world "V" after the five levels of "W": its first level (index 5) is the one the
// catalogue's world-name rule gives to the world before.
TEST_F(LevelBuilderTest, EachLevelIsBuiltWithTheTemplatesAndTheLookOfTheWorldThatHoldsIt) {
    // Works on a copy of the catalogue, so world W keeps its five levels and V is added behind
    // them.
    auto levels = std::make_shared<game::LevelsConfig>(*assets->levelsConfig);
    game::WorldLook dusk;
    dusk.sunColor = glm::vec4(1.0f, 0.5f, 0.25f, 1.0f);
    dusk.skyColor = glm::vec4(0.9f, 0.6f, 0.3f, 1.0f);
    // The ground's scale is twice the half extent, so 120 here gives the 240 expected below.
    dusk.groundHalfExtent = 120.0f;
    std::vector<game::LevelsConfig::Level> list;
    // Level numbers run on across worlds: 5 and 6 are the first and second level of V.
    for (int i = 5; i < 7; ++i) {
        list.emplace_back("L" + std::to_string(i), 60.0f, "levels/Test_" + std::to_string(i), 10,
                          std::vector<game::LevelGoal>{}, kGrass);
        Describe(i, R"({"objects":[{"type":"building","pos":{"x":0,"y":0},"subType":"House","level":0}]})");
    }
    Describe(4, R"({"objects":[{"type":"building","pos":{"x":0,"y":0},"subType":"House","level":0}]})");
    levels->worlds.emplace_back("V", std::move(list), dusk);
    assets->levelsConfig = levels;
    ASSERT_EQ(levels->GetWorldIDForLevel(5), "W") << "the rule the builder must not follow";
    // Both worlds use the sub-type House, but V maps it to another template. The placed object's
    // name therefore tells which world's table was used.
    prefabs->enemyBuildings.push_back({"V", {{"House", {"Test/Shed"}}}});
    engine::Resources::Register("Test/Shed", ViewTemplate<game::EnemyBuildingView>("Shed"));

    auto& sunObject = engine::GameObject::Create("Directional Light");
    auto& sun = sunObject.AddComponent<engine::Light>();
    struct Case {
        int level;
        const char* building;
        glm::vec4 sunColor;
        float groundScale;
    };
    // World W was added without a look, so its level is expected to show the default values.
    const game::WorldLook meadow;
    // Levels 4 and 5 lie on either side of the border between the worlds, and 6 is a level further
    // inside V.
    for (const Case& c : {Case{4, "House", meadow.sunColor, 2.0f * meadow.groundHalfExtent},
                          Case{5, "Shed", dusk.sunColor, 240.0f}, Case{6, "Shed", dusk.sunColor, 240.0f}}) {
        // Each pass makes a new builder but shares the sun and the ground, so level 5 must
        // overwrite the look that level 4 left on them.
        auto& view = CreateBuilder(c.level, false, &sun);
        const auto placed = Placed<game::EnemyBuildingView>(view);
        ASSERT_EQ(placed.size(), 1u) << c.level;
        EXPECT_EQ(placed[0]->gameObject().name, c.building) << c.level;
        EXPECT_EQ(sun.color, c.sunColor) << c.level;
        EXPECT_FLOAT_EQ(ground->transform().localScale().x, c.groundScale) << c.level;
        engine::Destroy(&view.gameObject());
    }
}
