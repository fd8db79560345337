/*
 * Checks how level JSON becomes a LevelDescription and how the colours its buildings require are
 * taken off its colour limits. Read gives back a variant holding either the description or an
 * error string, and two tables drive it: accepted texts carry a check to run on the result,
 * refused texts carry the exact error expected. The last two tests parse a text first and then
 * compare what ReservedColorLimits returns for it.
 */
#include <functional>
#include <limits>
#include <ostream>
#include <string>
#include <variant>

#include <gtest/gtest.h>

#include "game/Views/World/LevelDescription.h"

namespace {

using game::LevelDescription;
using game::ObjectType;

// Read puts this label at the front of its errors, and the strings in kRefused spell it out by
// hand, so a change here has to be made there too.
constexpr const char* kSource = "levels/Test";

// A refusal is recorded with ADD_FAILURE because the ASSERT macros return without a value and
// cannot be used in a function that returns one. The caller then goes on with a default
// description, so checks assert sizes before they index.
LevelDescription ReadOk(const std::string& text) {
    auto read = LevelDescription::Read(text, kSource);
    if (auto* error = std::get_if<std::string>(&read)) {
        ADD_FAILURE() << "refused: " << *error;
        return {};
    }
    return std::get<LevelDescription>(read);
}

struct AcceptCase {
    const char* name;
    const char* text;
    // An ASSERT inside this callback leaves only the callback, not the test that called it.
    std::function<void(const LevelDescription&)> check;
};
// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of AcceptCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const AcceptCase& c, std::ostream* os) {
    *os << c.name;
}

class LevelDescriptionAccepts : public ::testing::TestWithParam<AcceptCase> {};

TEST_P(LevelDescriptionAccepts, AndReads) {
    const LevelDescription description = ReadOk(GetParam().text);
    GetParam().check(description);
}

const AcceptCase kAccepted[] = {
    {"PosMembersLeftOutReadAsZero", R"({"objects":[{"type":"enemy","pos":{"y":4},"level":1},
                                                   {"type":"enemy","pos":{},"level":2}]})",
     [](const LevelDescription& d) {
         ASSERT_EQ(d.objects.size(), 2u);
         EXPECT_EQ(d.objects[0].pos, glm::vec2(0.0f, 4.0f));
         EXPECT_EQ(d.objects[0].level, 1);
         EXPECT_EQ(d.objects[1].pos, glm::vec2(0.0f, 0.0f));
         EXPECT_EQ(d.objects[1].type, ObjectType::Enemy);
     }},
    {"CapitalBuildingAndOtherTypesAreSkippedAndTheRestKeepTheirIndex",
     R"({"objects":[{"type":"Building","pos":{"x":1,"y":1},"level":0},{"type":"tree"},
                   {"type":"decor","pos":{"x":2,"y":3},"subType":"Rock"}]})",
     [](const LevelDescription& d) {
         ASSERT_EQ(d.objects.size(), 1u);
         EXPECT_EQ(d.objects[0].type, ObjectType::Decor);
         EXPECT_EQ(d.objects[0].subType, "Rock");
         // The index is the entry's place in the JSON array, not in the vector: two skipped
         // entries come first, so the decor is objects[0] with index 2. The skipped tree has no
         // pos and is still not refused.
         EXPECT_EQ(d.objects[0].index, 2u);
     }},
    {"BuildingColorsKeepTheirOrderAndAbsentOrNullMeansNone",
     R"({"objects":[{"type":"building","pos":{"x":1,"y":2},"subType":"House","level":3,"colors":{"red":3,"blue":1}},
                   {"type":"building","pos":{"x":0,"y":0},"level":0,"colors":null},
                   {"type":"building","pos":{"x":0,"y":0},"level":0,"subType":null}]})",
     [](const LevelDescription& d) {
         ASSERT_EQ(d.objects.size(), 3u);
         ASSERT_TRUE(d.objects[0].colors.has_value());
         EXPECT_EQ(*d.objects[0].colors, (game::ColorCounts{{"red", 3}, {"blue", 1}}));
         EXPECT_EQ(d.objects[0].level, 3);
         EXPECT_EQ(d.objects[0].subType, "House");
         // The second object has null colors and no subType, the third the other way round, so
         // these four checks cover absent and null for both members.
         EXPECT_FALSE(d.objects[1].colors.has_value());
         EXPECT_FALSE(d.objects[1].subType.has_value()) << "no sub-type: the lookup's fallback";
         EXPECT_FALSE(d.objects[2].colors.has_value());
         EXPECT_FALSE(d.objects[2].subType.has_value());
     }},
    {"LimitIdMissingOrNullIsEmptyAndCountMissingIsZero",
     R"({"objects":[],"colorLimits":[{"count":3},{"id":null},{"id":"red","count":10}]})",
     [](const LevelDescription& d) {
         ASSERT_EQ(d.colorLimits.size(), 3u);
         EXPECT_EQ(d.colorLimits[0].ID, "");
         EXPECT_EQ(d.colorLimits[0].Count, 3);
         EXPECT_EQ(d.colorLimits[1].ID, "");
         EXPECT_EQ(d.colorLimits[1].Count, 0);
         EXPECT_EQ(d.colorLimits[2].ID, "red");
         EXPECT_EQ(d.colorLimits[2].Count, 10);
     }},
    {"SpawnPositionIsReadAndAbsentOrNullIsNone",
     R"({"objects":[],"spawnPosition":{"pos":{"x":5,"y":-3},"angle":90}})",
     [](const LevelDescription& d) {
         ASSERT_TRUE(d.spawnPosition.has_value());
         EXPECT_EQ(d.spawnPosition->pos, glm::vec2(5.0f, -3.0f));
         EXPECT_EQ(d.spawnPosition->angle, 90.0f);
         // These two checks also lean on the failure ReadOk records for a refused text, since a
         // default description could look just like one without a spawn position.
         EXPECT_FALSE(ReadOk(R"({"objects":[]})").spawnPosition.has_value());
         EXPECT_FALSE(ReadOk(R"({"objects":[],"spawnPosition":null})").spawnPosition.has_value());
     }},
    {"UnknownKeysAreIgnored", R"({"objects":[{"type":"enemy","pos":{"x":1},"level":0,"hp":7}],"version":2})",
     [](const LevelDescription& d) { ASSERT_EQ(d.objects.size(), 1u); }},
};

// The case's name becomes the suffix of the test name, so it must be unique in the table and use
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, LevelDescriptionAccepts, ::testing::ValuesIn(kAccepted),
                         [](const auto& c) { return std::string(c.param.name); });

struct RefuseCase {
    const char* name;
    const char* text;
    const char* error;  // the whole line
};
void PrintTo(const RefuseCase& c, std::ostream* os) {
    *os << c.name;
}

class LevelDescriptionRefuses : public ::testing::TestWithParam<RefuseCase> {};

TEST_P(LevelDescriptionRefuses, WithOneLineNamingTheSourceAndThePath) {
    auto read = LevelDescription::Read(GetParam().text, kSource);
    // This has to be an ASSERT, as std::get on the other alternative throws
    // std::bad_variant_access.
    ASSERT_TRUE(std::holds_alternative<std::string>(read)) << "accepted";
    EXPECT_EQ(std::get<std::string>(read), GetParam().error);
}

// After the source comes a slash-separated path with array positions counted from 0, skipped
// entries included. Only broken syntax gives line and column instead: the NotJson text is 12
// characters long, so its end is reported at column 13. The integer cases sit just past the
// limits, 2147483648 being one above the largest 32-bit int and -2147483649 one below the
// smallest, while 4294967296 would become 0 if it were cut to 32 bits.
const RefuseCase kRefused[] = {
    {"NotJson", R"({"objects":[)",
     "levels/Test:1:13: not JSON: syntax error while parsing value - unexpected end of input; "
     "expected '[', '{', or a literal"},
    {"NotAnObject", "[]", "levels/Test: /: expected an object"},
    {"ObjectsMissing", "{}", "levels/Test: /objects: missing member"},
    {"ObjectsNull", R"({"objects":null})", "levels/Test: /objects: expected an array"},
    {"ObjectsNotAnArray", R"({"objects":{}})", "levels/Test: /objects: expected an array"},
    {"EntryNotAnObject", R"({"objects":[5]})", "levels/Test: /objects/0: expected an object"},
    {"TypeMissing", R"({"objects":[{"pos":{}}]})", "levels/Test: /objects/0/type: missing member"},
    {"TypeNotAString", R"({"objects":[{"type":1,"pos":{}}]})",
     "levels/Test: /objects/0/type: expected a string"},
    {"PosMissing", R"({"objects":[{"type":"enemy","level":0}]})",
     "levels/Test: /objects/0/pos: missing member"},
    {"PosNotAnObject", R"({"objects":[{"type":"enemy","pos":[1,2],"level":0}]})",
     "levels/Test: /objects/0/pos: expected an object"},
    {"PosMemberNotANumber", R"({"objects":[{"type":"enemy","pos":{"x":"1"},"level":0}]})",
     "levels/Test: /objects/0/pos/x: expected a number"},
    {"BuildingLevelMissingAfterASkippedEntry",
     R"({"objects":[{"type":"house"},{"type":"building","pos":{},"subType":"House"}]})",
     "levels/Test: /objects/1/level: missing member"},
    {"BuildingLevelNull", R"({"objects":[{"type":"building","pos":{},"level":null}]})",
     "levels/Test: /objects/0/level: expected an integer"},
    {"EnemyLevelNotAnInteger", R"({"objects":[{"type":"enemy","pos":{},"level":1.5}]})",
     "levels/Test: /objects/0/level: expected an integer"},
    {"EnemyLevelPastInt", R"({"objects":[{"type":"enemy","pos":{},"level":2147483648}]})",
     "levels/Test: /objects/0/level: integer 2147483648 out of 32-bit range"},
    {"DecorSubTypeMissing", R"({"objects":[{"type":"decor","pos":{}}]})",
     "levels/Test: /objects/0/subType: missing member"},
    {"BuildingSubTypeNotAString", R"({"objects":[{"type":"building","pos":{},"level":0,"subType":4}]})",
     "levels/Test: /objects/0/subType: expected a string"},
    {"ColorsNotAnObject", R"({"objects":[{"type":"building","pos":{},"level":0,"colors":["red"]}]})",
     "levels/Test: /objects/0/colors: expected an object"},
    {"ColorCountPastInt",
     R"({"objects":[{"type":"building","pos":{},"level":0,"colors":{"red":4294967296}}]})",
     "levels/Test: /objects/0/colors/red: integer 4294967296 out of 32-bit range"},
    {"LimitsNotAnArray", R"({"objects":[],"colorLimits":{"id":"red"}})",
     "levels/Test: /colorLimits: expected an array"},
    {"LimitCountPastInt", R"({"objects":[],"colorLimits":[{"id":"red","count":-2147483649}]})",
     "levels/Test: /colorLimits/0/count: integer -2147483649 out of 32-bit range"},
    {"LimitIdNotAString", R"({"objects":[],"colorLimits":[{"id":3}]})",
     "levels/Test: /colorLimits/0/id: expected a string"},
    {"SpawnPositionPosMissing", R"({"objects":[],"spawnPosition":{"angle":0}})",
     "levels/Test: /spawnPosition/pos: missing member"},
    {"SpawnPositionAngleMissing", R"({"objects":[],"spawnPosition":{"pos":{}}})",
     "levels/Test: /spawnPosition/angle: missing member"},
    {"SpawnPositionAngleNotANumber", R"({"objects":[],"spawnPosition":{"pos":{},"angle":"90"}})",
     "levels/Test: /spawnPosition/angle: expected a number"},
};

INSTANTIATE_TEST_SUITE_P(Cases, LevelDescriptionRefuses, ::testing::ValuesIn(kRefused),
                         [](const auto& c) { return std::string(c.param.name); });

TEST(LevelDescriptionReservation, ChargesEachBuildingsColoursOnceAgainstTheFirstMatchingLimit) {
    const LevelDescription d = ReadOk(R"({"objects":[
        {"type":"building","pos":{},"level":0,"colors":{"red":3}},
        {"type":"enemy","pos":{},"level":0},
        {"type":"building","pos":{},"level":0,"colors":{"red":2,"green":4}},
        {"type":"building","pos":{},"level":0}],
      "colorLimits":[{"id":"red","count":10},{"id":"red","count":7},{"count":9},{"id":"blue","count":1}]})");
    // The buildings need 3 and 2 red and 4 green. No limit names green, so those 4 are charged
    // nowhere, and the enemy and the building without colors take nothing. All four limits come
    // back in their original order.
    const auto limits = d.ReservedColorLimits();
    ASSERT_EQ(limits.size(), 4u);
    EXPECT_EQ(limits[0].Count, 5) << "10 - 3 - 2";
    EXPECT_EQ(limits[1].Count, 7) << "only the first limit of a colour is charged";
    EXPECT_EQ(limits[2].Count, 9) << "a limit without an id matches no colour";
    EXPECT_EQ(limits[3].Count, 1);
    EXPECT_EQ(d.colorLimits[0].Count, 10) << "the description itself is left as read";
}

TEST(LevelDescriptionReservation, HugeRequirementsHoldTheLimitAtTheIntegerMinimum) {
    const LevelDescription d = ReadOk(R"({"objects":[
        {"type":"building","pos":{},"level":0,"colors":{"red":2147483647}},
        {"type":"building","pos":{},"level":0,"colors":{"red":2147483647}}],
      "colorLimits":[{"id":"red","count":-5}]})");
    // The first building alone would bring the limit to -5 - 2147483647 = -2147483652, already
    // below the smallest int, -2147483648. The result has to stop there, and stay there for the
    // second building, because signed overflow is undefined in C++.
    EXPECT_EQ(d.ReservedColorLimits()[0].Count, std::numeric_limits<int>::min());
}

}  // namespace
