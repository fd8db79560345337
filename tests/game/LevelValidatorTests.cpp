/*
 * Runs the level validator over small asset trees written to a temporary folder and compares the
 * problem lines it reports. MakeContent writes content that gives no problems, a case may then
 * replace single files, and only after that is the validator loaded from the folder. The table
 * cases join the lines for the configuration with those for one level text. The tests after the
 * table cover validation by file, the catalogue, a configuration that cannot be read, and the
 * game's own assets.
 */
#include <fstream>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/Levels/LevelValidator.h"
#include "support/CaseName.h"

namespace {

namespace fs = std::filesystem;

// Opening the stream truncates an existing file, which is how a case replaces a file that
// MakeContent wrote. The temporary stream is closed at the end of the statement, so the text is on
// disk before the next call.
void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

// A template of `parts` parts whose box covers sx by sz on the ground around (cx, cz).
std::string Template(int parts, float sx, float sz, float cx = 0.0f, float cz = 0.0f, int enemyLevel = -1) {
    // The comma goes before every part but the first, so 0 parts give a valid empty array.
    std::string children;
    for (int i = 0; i < parts; ++i) {
        children += std::string(i ? "," : "") + R"({"name": "P", "components": [{"type": "ObjectPart"}]})";
    }
    // Level 0 is a real enemy level, so a negative number stands for "no EnemyView". The fragment
    // ends in a comma because the BoxCollider always follows it.
    const std::string view =
        enemyLevel >= 0 ? R"({"type": "EnemyView", "level": )" + std::to_string(enemyLevel) + "}," : "";
    // The box is 2 high around a centre at height 1, so it stands on the ground from 0 to 2, and
    // only its x and z vary. The parts hang two levels below the root, under the child "Parts", so
    // a count has to walk down the tree to find them.
    return R"({"name": "T", "components": [)" + view + R"({"type": "BoxCollider", "center": [)" +
           std::to_string(cx) + ", 1, " + std::to_string(cz) + R"(], "size": [)" + std::to_string(sx) +
           ", 2, " + std::to_string(sz) + R"(]}], "children": [{"name": "Parts", "children": [)" + children +
           "]}]}";
}

// The sprite paths carry no file extension; MakeContent writes the matching pictures as .png files
// under textures/Goals.
constexpr const char* kIcons = R"({"goalsColorsSprites": [{"ColorID": "Red", "Sprite": "textures/Goals/Red"},
    {"ColorID": "Blue", "Sprite": "textures/Goals/Blue"}], "killUnitsSprites": [], "destroyBuildingsSprite": ""})";

// The goal marker: its image (with `image` members) and its view's picture fields.
std::string Marker(const std::string& image = "", const std::string& red = "sprites/Goals/Red",
                   const std::string& blue = "sprites/Goals/Blue") {
    // An empty argument leaves the field out altogether instead of writing an empty string. The
    // image is component 0 and the view component 1, and the expected lines name them by these
    // positions. Text passed as `image` has to begin with a comma, as it is pasted in straight
    // after the type. The default sprites/Goals/Red goes with the icon textures/Goals/Red without
    // a problem, so the two paths need not be equal as text.
    std::string fields;
    if (!red.empty()) fields += R"(, "redSprite": ")" + red + "\"";
    if (!blue.empty()) fields += R"(, "blueSprite": ")" + blue + "\"";
    return R"({"name": "FlyingGoal", "components": [{"type": "Image")" + image +
           R"(}, {"type": "FlyingGoalView", "goalImage": ".")" + fields + "}]}";
}

// A small world, Meadow: houses of 6 or 10 parts (2x2 and 4x2), a tower of 4 (2x2), halls of 100
// or 1040 parts (2x2), units of level 0 and 1 (1x1), trees of 2 parts (1x1); the palette is Red and
// Blue, each with its goal icon, and the HUD's goal marker has a picture field for both. The one
// level of the catalogue is levels/Fixture with `goals`.
fs::path MakeContent(const std::string& name, const std::string& goals) {
    // The process id and the case name keep tests that run at the same time out of each other's
    // folders. Whatever an earlier run left under the same name is removed first, so no replaced
    // file can leak into this one.
    const fs::path root =
        fs::temp_directory_path() / ("skystrike_validator_" + std::to_string(::getpid()) + "_" + name);
    fs::remove_all(root);
    // The goals are pasted in as a raw JSON array under the first level of the first world, which
    // is the path that G spells out.
    Write(
        root / "config/LevelsConfig.json",
        R"({"worlds": [{"name": "Meadow", "levels": [{"name": "Fixture", "timeComplete": 60, "config": "levels/Fixture",
              "softReward": 10, "goals": )" +
            goals + "}]}]}");
    // An enemy's level is its position in EnemiesByLevel, so level 2 has no templates here. House
    // and Hall have two templates each, so what such a building is made of depends on the draw. A
    // template path such as Prefabs/T/HouseA is stored as prefabs/T/HouseA.json, with a small
    // first letter.
    Write(root / "config/PrefabsConfig.json", R"({
      "enemyBuildings": [{"WorldID": "Meadow", "BuildingsBySubTypes": [
        {"SubTypeID": "House", "prefabs": ["Prefabs/T/HouseA", "Prefabs/T/HouseB"]},
        {"SubTypeID": "Tower", "prefabs": ["Prefabs/T/Tower"]},
        {"SubTypeID": "Hall", "prefabs": ["Prefabs/T/HallA", "Prefabs/T/HallB"]}]}],
      "enemies": [{"WorldID": "Meadow", "EnemiesByLevel": [{"prefabs": ["Enemies/E0"]}, {"prefabs": ["Enemies/E1"]}]}],
      "decors": [{"WorldID": "Meadow", "DecorsBySubType": [{"SubTypeID": "Tree", "prefabs": ["Prefabs/T/Tree"]}]}]})");
    Write(
        root / "config/BalanceConfig.json",
        R"({"ObjectsColorsSettings": [{"ID": "Red", "Color": "#FF0000"}, {"ID": "Blue", "Color": "#0000FF"}]})");
    // This is the smaller house, and its 6 parts are what a goal can count on. A building that
    // requires 7 coloured parts is therefore reported, although HouseB would have room for them.
    Write(root / "prefabs/T/HouseA.json", Template(6, 2, 2));
    // This is the larger house, and it decides the worst cases. At x = 0 it covers -2 to 2, so a
    // tower at 2.5, which covers 1.5 to 3.5, overlaps it, though HouseA would end at 1. With 3 of
    // its 10 parts required red, up to 7 are coloured freely: a Blue limit of 7 is enough and one
    // of 4 is not.
    Write(root / "prefabs/T/HouseB.json", Template(10, 4, 2));
    Write(root / "prefabs/T/Tower.json", Template(4, 2, 2));
    // Unturned, a tree at y = 199.5 would end exactly at 200, on the edge of the ground. Turned,
    // its corner can reach 0.71 from the centre, to about 200.21, and that is what the off-ground
    // case relies on.
    Write(root / "prefabs/T/Tree.json", Template(2, 1, 1));
    Write(root / "prefabs/T/HallA.json", Template(100, 2, 2));
    // With the 15 parts the base level can have, two of these halls make 15 + 2080 = 2095 parts,
    // within the cap of 3000, and three make 15 + 3120 = 3135, above it.
    Write(root / "prefabs/T/HallB.json", Template(1040, 2, 2));
    Write(root / "config/GoalsSpritesConfig.json", kIcons);
    // White is not in the base palette; its picture is there for the cases that add the colour.
    // The files hold no real image, so these tests can only depend on a picture being present.
    for (const char* picture : {"Red", "Blue", "White"}) Write(root / "textures/Goals" / (std::string(picture) + ".png"), "png");
    Write(root / "prefabs/UI/Panels/GamePanel.json",
          R"({"name": "GamePanel", "components": [{"type": "GamePanelView", "flyingGoal": "Prefabs/UI/FlyingGoal"}]})");
    Write(root / "prefabs/UI/FlyingGoal.json", Marker());
    // The two zeros are the default box centre, written out only to reach the last argument, the
    // enemy level.
    Write(root / "prefabs/Enemies/E0.json", Template(3, 1, 1, 0, 0, 0));
    Write(root / "prefabs/Enemies/E1.json", Template(3, 1, 1, 0, 0, 1));
    return root;
}

// Expected lines name a goal by its position here, so the order matters: the case with a broken
// tree template expects goal 2 to fail, since 8 parts without the tree's 2 leave 6.
constexpr const char* kGoals =
    R"([{"type": "DestroyBuildingPartsColor", "count": 3, "level": 0, "color": "Red"},
        {"type": "KillUnit", "count": 1, "level": 0, "color": ""},
        {"type": "DestroyBuildings", "count": 8, "level": 0, "color": ""}])";

// A house needing 3 red parts, a unit, a tree; the goals above are just met (3 red, 1 unit, 6 + 2 parts).
std::string Level(const std::string& extraObjects = "", const std::string& limits = "[]",
                  const std::string& spawn = R"({"pos": {"x": 0, "y": -20}, "angle": 0})") {
    // Extra objects are pasted in after the three base ones, so they must begin with a comma, and
    // the first of them is /objects/3 in the expected lines.
    return R"({"objects": [
      {"type": "building", "pos": {"x": 0, "y": 0}, "subType": "House", "level": 0, "colors": {"Red": 3}},
      {"type": "enemy", "pos": {"x": 10, "y": 0}, "level": 0},
      {"type": "decor", "pos": {"x": -10, "y": 0}, "subType": "Tree"})" +
           extraObjects + R"(], "colorLimits": )" + limits + R"(, "spawnPosition": )" + spawn + "}";
}

// The level text is handed to the validator directly and never written to disk, so assetPath alone
// decides which catalogue entry, and so which world, it is checked against.
struct Case {
    const char* name;
    std::string level;
    std::string goals;
    std::vector<std::string> lines;  // the configuration's, then the level's
    std::string assetPath = "levels/Fixture";
    // Content files replaced for the case: (path under the asset root, text).
    std::vector<std::pair<std::string, std::string>> files = {};
};

// Strings in one source file are initialised in the order they are defined, and kCases joins these
// together, so they have to stay above it. The configuration files are shown under assets/ even
// though the content lies in a temporary folder.
const std::string F = "Fixture.json: ";
const std::string G = "assets/config/LevelsConfig.json: /worlds/0/levels/0/goals/";
const std::string I = "assets/config/GoalsSpritesConfig.json: ";
const std::string M = "assets/prefabs/UI/FlyingGoal.json: ";
const std::string kRed = "palette colour \"Red\" (assets/config/BalanceConfig.json: /ObjectsColorsSettings/0)";
const std::string kBlue = "palette colour \"Blue\" (assets/config/BalanceConfig.json: /ObjectsColorsSettings/1)";
const std::string kWhite = "palette colour \"White\" (assets/config/BalanceConfig.json: /ObjectsColorsSettings/2)";
// Replacing the icon file with this one leaves Blue in the palette but without an icon. The keys
// for units and buildings are gone as well, and no expected line complains about them.
const std::string kRedOnly = R"({"goalsColorsSprites": [{"ColorID": "Red", "Sprite": "textures/Goals/Red"}]})";
const std::string kThreeColours = R"({"ObjectsColorsSettings": [{"ID": "Red", "Color": "#FF0000"},
    {"ID": "Blue", "Color": "#0000FF"}, {"ID": "White", "Color": "#FFFFFF"}]})";
// White's path starts with a capital T while the picture is written under textures/, and the case
// that gives the marker a White image still expects no problem.
const std::string kThreeIcons = R"({"goalsColorsSprites": [{"ColorID": "Red", "Sprite": "textures/Goals/Red"},
    {"ColorID": "Blue", "Sprite": "textures/Goals/Blue"}, {"ColorID": "White", "Sprite": "Textures/Goals/White"}]})";
// Three halls of up to 1040 parts, beside the 10 + 3 + 2 of the base level.
const std::string kThreeHalls = R"(, {"type": "building", "pos": {"x": 20, "y": 0}, "subType": "Hall", "level": 0},
    {"type": "building", "pos": {"x": 30, "y": 0}, "subType": "Hall", "level": 0},
    {"type": "building", "pos": {"x": 40, "y": 0}, "subType": "Hall", "level": 0})";

// The comparison is exact, so a case also shows that nothing else is reported: a level that cannot
// be read gives its one reading error and no further checks, and an empty list means no problem at
// all. Where several lines are expected, their order counts too, as with the spawn position before
// the objects. Each case should break a single rule while the base goals stay just met, because
// removing a base object would add goal lines of its own.
const Case kCases[] = {
    {"Clean", Level(), kGoals, {}},
    // HouseB reaches x = 2, the tower from x = 2: touching is no overlap.
    {"TouchingIsClean",
     Level(R"(, {"type": "building", "pos": {"x": 3, "y": 0}, "subType": "Tower", "level": 0})"),
     kGoals,
     {}},
    {"NotJson",
     "{\"objects\": [",
     kGoals,
     {"Fixture.json:1:14: not JSON: syntax error while parsing value - unexpected end of input; expected "
      "'[', '{', or a literal"}},
    {"MissingLevel",
     Level(R"(, {"type": "enemy", "pos": {"x": 20, "y": 0}})"),
     kGoals,
     {F + "/objects/3/level: missing member"}},
    {"UnknownObjectType",
     Level(R"(, {"type": "Building", "pos": {"x": 20, "y": 0}, "level": 0})"),
     kGoals,
     {F + "/objects/3/type: unknown object type \"Building\" (building, enemy or decor)"}},
    {"UnknownBuildingSubType",
     Level(R"(, {"type": "building", "pos": {"x": 20, "y": 0}, "subType": "Hangar", "level": 0})"),
     kGoals,
     {F + "/objects/3/subType: unknown building sub-type \"Hangar\" in world Meadow"}},
    {"BuildingWithoutSubType",
     Level(R"(, {"type": "building", "pos": {"x": 20, "y": 0}, "level": 0})"),
     kGoals,
     {F + "/objects/3: a building without a subType: the game falls back to \"House\" with an error"}},
    {"UnknownDecorSubType",
     Level(R"(, {"type": "decor", "pos": {"x": 20, "y": 0}, "subType": "Crane"})"),
     kGoals,
     {F + "/objects/3/subType: unknown decor sub-type \"Crane\" in world Meadow"}},
    {"EnemyLevelWithoutTemplates",
     Level(R"(, {"type": "enemy", "pos": {"x": 20, "y": 0}, "level": 2})"),
     kGoals,
     {F + "/objects/3/level: no enemy of level 2 in world Meadow"}},
    {"RequiredColourNotInPalette",
     Level(
         R"(, {"type": "building", "pos": {"x": 20, "y": 0}, "subType": "Tower", "level": 0, "colors": {"Purple": 1}})"),
     kGoals,
     {F + "/objects/3/colors/Purple: colour \"Purple\" is not in the palette"}},
    {"LimitColourNotInPalette",
     Level("", R"([{"id": "Purple", "count": 5}])"),
     kGoals,
     {F + "/colorLimits/0/id: colour \"Purple\" is not in the palette"}},
    {"SecondLimitOfAColour",
     Level("", R"([{"id": "Blue", "count": 50}, {"id": "Blue", "count": 5}])"),
     kGoals,
     {F + "/colorLimits/1/id: a second limit for \"Blue\" is never used (/colorLimits/0 applies)"}},
    {"MoreRequiredThanTheSmallestTemplateHas",
     Level(
         R"(, {"type": "building", "pos": {"x": 20, "y": 0}, "subType": "House", "level": 0, "colors": {"Blue": 7}})"),
     kGoals,
     {F + "/objects/3/colors: requires 7 coloured parts, but template \"Prefabs/T/HouseA\" of House has only "
          "6: the "
          "rest are dropped"}},
    // Red: 20 - 2 x 3 = 14 surely left... of which the free parts may not take Red (required), so
    // only Blue's 4 serve the house's up to 7 free parts.
    {"LimitsCanRunOut",
     Level("", R"([{"id": "Red", "count": 20}, {"id": "Blue", "count": 4}])"),
     kGoals,
     {F + "/objects/0: colour limits can run out: up to 7 freely coloured parts here and before may draw "
          "Blue, whose "
          "limits surely leave 4"}},
    {"LimitsThatLastAreClean",
     Level("", R"([{"id": "Red", "count": 6}, {"id": "Blue", "count": 7}])"),
     kGoals,
     {}},
    {"ColourGoalNotSurelyMet",
     Level(),
     R"([{"type": "DestroyBuildingPartsColor", "count": 4, "level": 0, "color": "Red"}])",
     {G + "0: needs 4 Red parts, but Fixture.json surely colours only 3 (its buildings' required colours)"}},
    {"GoalColourNotInPalette",
     Level(),
     R"([{"type": "DestroyBuildingPartsColor", "count": 1, "level": 0, "color": "Green"}])",
     {G + "0: colour \"Green\" is not in the palette"}},
    {"PartsGoalNotSurelyMet",
     Level(),
     R"([{"type": "DestroyBuildings", "count": 9, "level": 0, "color": ""}])",
     {G + "0: needs 9 parts, but Fixture.json surely has only 8 (smallest templates)"}},
    {"UnitGoalNotMet",
     Level(),
     R"([{"type": "KillUnit", "count": 1, "level": 1, "color": ""}])",
     {G + "0: needs 1 units of level 1, but Fixture.json surely places only 0"}},
    {"SpawnOffTheGround",
     Level("", "[]", R"({"pos": {"x": 250, "y": -3}, "angle": 0})"),
     kGoals,
     {F + "/spawnPosition/pos: (250, -3) is off the ground (x and y from -200 to 200)"}},
    // A tree turns at random: its 1x1 box sweeps a circle of radius 0.71.
    {"ObjectOffTheGround",
     Level(R"(, {"type": "decor", "pos": {"x": 0, "y": 199.5}, "subType": "Tree"})"),
     kGoals,
     {F + "/objects/3/pos: Tree at (0, 199.5) reaches off the ground (x and y from -200 to 200)"}},
    // A world's ground may be smaller than the default: its own extent is the one that counts.
    {"TheWorldsOwnGround",
     Level(R"(, {"type": "decor", "pos": {"x": 0, "y": 49.5}, "subType": "Tree"})", "[]",
           R"({"pos": {"x": 60, "y": -3}, "angle": 0})"),
     kGoals,
     {F + "/spawnPosition/pos: (60, -3) is off the ground (x and y from -50 to 50)",
      F + "/objects/3/pos: Tree at (0, 49.5) reaches off the ground (x and y from -50 to 50)"},
     "levels/Fixture",
     {{"config/LevelsConfig.json",
       std::string(R"({"worlds": [{"name": "Meadow", "look": {"groundHalfExtent": 50}, "levels": [{"name": "Fixture",
          "timeComplete": 60, "config": "levels/Fixture", "softReward": 10, "goals": )") +
           kGoals + "}]}]}"}}},
    {"Overlap",
     Level(R"(, {"type": "building", "pos": {"x": 2.5, "y": 0}, "subType": "Tower", "level": 0})"),
     kGoals,
     {F + "/objects/3: Tower overlaps House at /objects/0"}},
    {"UnitOnAHouse",
     Level(R"(, {"type": "enemy", "pos": {"x": 2.2, "y": 0.5}, "level": 0})"),
     kGoals,
     {F + "/objects/3: enemy of level 0 overlaps House at /objects/0"}},
    {"NotInTheCatalogue",
     Level(),
     kGoals,
     {F +
      "not in the level catalogue (assets/config/LevelsConfig.json lists no \"levels/Other\"), so it has no "
      "world to check its objects against"},
     "levels/Other"},
    // Counted under the largest draw: the smallest halls would make only 315.
    {"MorePartsThanTheCapUnderSomeDraw", Level(kThreeHalls), kGoals, {F + "/objects: up to 3135 parts, more than 3000"}},
    {"PartsWithinTheCap",
     Level(R"(, {"type": "building", "pos": {"x": 20, "y": 0}, "subType": "Hall", "level": 0},
              {"type": "building", "pos": {"x": 30, "y": 0}, "subType": "Hall", "level": 0})"),
     kGoals,
     {}},
    {"PaletteColourWithoutGoalIcon",
     Level(),
     kGoals,
     {I + "/goalsColorsSprites: no goal icon for " + kBlue},
     "levels/Fixture",
     {{"config/GoalsSpritesConfig.json", kRedOnly}}},
    {"GoalIconWithoutPicture",
     Level(),
     kGoals,
     {I + "/goalsColorsSprites/1/Sprite: no picture at \"textures/Goals/Navy\" for " + kBlue},
     "levels/Fixture",
     {{"config/GoalsSpritesConfig.json", R"({"goalsColorsSprites": [{"ColorID": "Red", "Sprite": "textures/Goals/Red"},
         {"ColorID": "Blue", "Sprite": "textures/Goals/Navy"}]})"}}},
    {"GoalColourWithoutIcon",
     Level(),
     R"([{"type": "DestroyBuildingPartsColor", "count": 0, "level": 0, "color": "Blue"}])",
     {I + "/goalsColorsSprites: no goal icon for " + kBlue,
      G + "0: colour \"Blue\" has no goal icon (assets/config/GoalsSpritesConfig.json)"},
     "levels/Fixture",
     {{"config/GoalsSpritesConfig.json", kRedOnly}}},
    {"MarkerWithoutPictureForAColour",
     Level(),
     kGoals,
     {M + "/components/1/blueSprite: the goal marker shows no picture for " + kBlue},
     "levels/Fixture",
     {{"prefabs/UI/FlyingGoal.json", Marker("", "sprites/Goals/Red", "")}}},
    {"MarkerShowsAnotherPictureThanTheIcon",
     Level(),
     kGoals,
     {M + "/components/1/redSprite: the goal marker shows \"sprites/Goals/Blue\" for " + kRed +
      ", not its goal icon \"textures/Goals/Red\""},
     "levels/Fixture",
     {{"prefabs/UI/FlyingGoal.json", Marker("", "sprites/Goals/Blue")}}},
    // The view has no field for White: the marker keeps its image's own picture.
    {"MarkerImageWithoutPictureForOtherColours",
     Level(),
     kGoals,
     {M + "/components/0/sprite: the goal marker shows no picture for " + kWhite},
     "levels/Fixture",
     {{"config/BalanceConfig.json", kThreeColours}, {"config/GoalsSpritesConfig.json", kThreeIcons}}},
    {"MarkerImageServesOtherColours",
     Level(),
     kGoals,
     {},
     "levels/Fixture",
     {{"config/BalanceConfig.json", kThreeColours},
      {"config/GoalsSpritesConfig.json", kThreeIcons},
      {"prefabs/UI/FlyingGoal.json", Marker(R"(, "sprite": "sprites/Goals/White")")}}},
    // A component type that is no string is no part (and no crash): the tree counts nothing.
    {"ComponentTypeThatIsNoString",
     Level(),
     kGoals,
     {G + "2: needs 8 parts, but Fixture.json surely has only 6 (smallest templates)"},
     "levels/Fixture",
     {{"prefabs/T/Tree.json", R"({"name": "T", "components": [{"type": 5}], "children": [{"name": "P", "components": [{"type": ["ObjectPart"]}]}]})"}}},
    {"HudWithoutMarkerTemplate",
     Level(),
     kGoals,
     {"assets/prefabs/UI/Panels/GamePanel.json: /components: no GamePanelView with a \"flyingGoal\" marker template"},
     "levels/Fixture",
     {{"prefabs/UI/Panels/GamePanel.json", R"({"name": "GamePanel", "components": [{"type": "Canvas"}]})"}}},
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class LevelValidatorCases : public testing::TestWithParam<Case> {};

TEST_P(LevelValidatorCases, GivesExactlyTheseLines) {
    const Case& c = GetParam();
    // MakeContent empties the folder before it fills it, so the case's own files can only be
    // written afterwards, and they have to be there before Load reads the content.
    const fs::path root = MakeContent(c.name, c.goals);
    for (const auto& [file, text] : c.files) Write(root / file, text);
    std::string error;
    auto validator = game::LevelValidator::Load(root, error);
    // This has to be an ASSERT, because the validator is dereferenced right below.
    ASSERT_TRUE(validator) << error;
    std::vector<std::string> lines = validator->ValidateConfiguration();
    const std::vector<std::string> level = validator->ValidateText(c.level, "Fixture.json", c.assetPath);
    // The configuration's lines go first, matching the order in which each case lists them.
    lines.insert(lines.end(), level.begin(), level.end());
    EXPECT_THAT(lines, testing::ElementsAreArray(c.lines));
    fs::remove_all(root);
}

INSTANTIATE_TEST_SUITE_P(Problems, LevelValidatorCases, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& p) {
                             return testsupport::CaseName(p.param.name);
                         });

TEST(LevelValidator, FindsTheCatalogueEntryByTheFilesAssetPath) {
    const fs::path root = MakeContent("ByFile", kGoals);
    // The overlap is deliberate: the template sizes come from the world, so the line for it can
    // appear only if the file's path led to the right catalogue entry.
    Write(root / "levels/Fixture.json",
          Level(R"(, {"type": "building", "pos": {"x": 2.5, "y": 0}, "subType": "Tower", "level": 0})"));
    std::string error;
    auto validator = game::LevelValidator::Load(root, error);
    ASSERT_TRUE(validator) << error;
    // The catalogue check stays empty although the level has an overlap, since it does not report
    // problems inside a level.
    EXPECT_THAT(validator->ValidateCatalogue(), testing::IsEmpty());
    std::vector<std::string> problems;
    // The result says whether the file could be read, not whether it is free of problems: it is
    // true here with one problem found. The second argument is only the name shown in the lines,
    // while the lookup uses the real path.
    ASSERT_TRUE(validator->ValidateFile(root / "levels/Fixture.json", "x.json", problems));
    EXPECT_THAT(problems, testing::ElementsAre("x.json: /objects/3: Tower overlaps House at /objects/0"));

    fs::remove(root / "levels/Fixture.json");
    EXPECT_FALSE(validator->ValidateFile(root / "levels/Fixture.json", "x.json", problems));
    // The same validator notices the deleted file without being loaded again, so this check looks
    // at the disk when it is called.
    EXPECT_THAT(validator->ValidateCatalogue(),
                testing::ElementsAre("assets/config/LevelsConfig.json: /worlds/0/levels/0/config: no level "
                                     "description at \"levels/Fixture\""));
    fs::remove_all(root);
}

TEST(LevelValidator, UnreadableConfigurationIsAnError) {
    const fs::path root = MakeContent("BadConfig", kGoals);
    Write(root / "config/PrefabsConfig.json", R"({"enemyBuildings": 3})");
    std::string error;
    // A failed Load returns an empty result and puts the reason in error. EXPECT is enough here,
    // as nothing is dereferenced and the folder is still to be removed.
    EXPECT_FALSE(game::LevelValidator::Load(root, error));
    EXPECT_EQ(error, "assets/config/PrefabsConfig.json: /enemyBuildings: expected an array");
    fs::remove_all(root);
}

// Runs on the game's real assets, so changing a level, a template or the palette can make it fail.
// It writes nothing, and there is no folder to remove.
TEST(LevelValidator, ShippedLevelsAreClean) {
    std::string error;
    auto validator = game::LevelValidator::Load(SKYSTRIKE_SOURCE_ASSETS, error);
    ASSERT_TRUE(validator) << error;
    EXPECT_THAT(validator->ValidateConfiguration(), testing::IsEmpty());
    EXPECT_THAT(validator->ValidateCatalogue(), testing::IsEmpty());
    const auto levels = validator->ShippedLevels();
    // With an empty list the loop below would pass without checking anything, so a minimum number
    // of levels is required first.
    ASSERT_GE(levels.size(), 3u);
    for (const auto& level : levels) {
        // A new list for each level keeps one level's problems from being reported again under the
        // next one's name.
        std::vector<std::string> problems;
        EXPECT_TRUE(validator->ValidateFile(level.file, level.shownAs, problems)) << level.shownAs;
        EXPECT_THAT(problems, testing::IsEmpty()) << level.shownAs;
    }
}

}  // namespace
