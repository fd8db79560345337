/*
 * Checks how ConfigReader copies JSON members into C++ fields and what it reports when a value
 * does not fit. Tests parse a short JSON text, wrap it in a reader with a file label, and mostly
 * go through one shared function that asks for members of several kinds. The reader keeps the
 * first problem it meets as a single string of label, JSON path and reason, which the tests
 * compare whole or by its start.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/Configs/BoosterType.h"
#include "game/Configs/ConfigReader.h"

namespace {

using game::ConfigReader;
using game::Json;

// Nearly all defaults differ from the type's zero value, so a test can tell a field left alone
// from one overwritten with zero or empty.
struct Record {
    int count = 7;
    float speed = 1.5f;
    bool on = true;
    std::string name = "none";
    game::BoosterType type = game::BoosterType::CompassBooster;
    glm::vec4 colour{0.0f};
    std::vector<int> list{9};
};

// The order of these calls decides which of several problems is reported: {"on": 1, "speed": "x"}
// gives the error at /speed, although "on" comes first in the text.
void ReadRecord(const ConfigReader& r, Record& out) {
    r.Read("count", out.count);
    r.Read("speed", out.speed);
    r.Read("on", out.on);
    r.Read("name", out.name);
    r.Read("type", out.type);
    r.Read("colour", out.colour);
    r.Read("list", out.list);
}

TEST(ConfigReaderTest, AbsentAndNullMembersKeepTheDefaults) {
    const Json json = Json::parse(R"({"count": 3, "name": null})");
    Record record;
    ConfigReader reader(json, "assets/config/X.json");
    ReadRecord(reader, record);
    EXPECT_TRUE(reader.ok());
    EXPECT_EQ(record.count, 3);
    EXPECT_EQ(record.name, "none");
    EXPECT_EQ(record.speed, 1.5f);
    EXPECT_TRUE(record.on);
    EXPECT_EQ(record.list, std::vector<int>{9});
}

TEST(ConfigReaderTest, WrongTypesReportTheFirstProblemWithItsPath) {
    struct Case {
        const char* json;
        const char* error;
    };
    // 9999999999 is a valid JSON integer but exceeds 2147483647, so it must be refused and not
    // wrapped into an int.
    const Case cases[] = {
        {R"({"count": 1.5})", "assets/config/X.json: /count: expected an integer"},
        {R"({"count": 9999999999})", "assets/config/X.json: /count: integer 9999999999 out of 32-bit range"},
        {R"({"speed": "fast"})", "assets/config/X.json: /speed: expected a number"},
        {R"({"on": 1})", "assets/config/X.json: /on: expected true or false"},
        {R"({"list": [1, "two"]})", "assets/config/X.json: /list/1: expected an integer"},
        {R"({"items": [{"count": 1}, {"count": "x"}]})", "assets/config/X.json: /items/1/count: expected an integer"},
        {R"({"items": 3})", "assets/config/X.json: /items: expected an array"},
        {R"({"items": [5]})", "assets/config/X.json: /items/0: expected an object"},
        {R"({"on": 1, "speed": "x"})", "assets/config/X.json: /speed: expected a number"},
    };
    for (const Case& c : cases) {
        const Json json = Json::parse(c.json);
        ConfigReader reader(json, "assets/config/X.json");
        Record record;
        ReadRecord(reader, record);
        std::vector<Record> items;
        // ExpectObject records the problem for an element such as 5 and returns false, so no
        // member is looked up in something that is not an object.
        reader.ReadList("items", items, [](const ConfigReader& e, Record& r) {
            if (e.ExpectObject()) ReadRecord(e, r);
        });
        EXPECT_FALSE(reader.ok()) << c.json;
        EXPECT_EQ(reader.error(), c.error) << c.json;
    }
}

TEST(ConfigReaderTest, EnumerationsByNameOrNumberAndUnknownNamesRefused) {
    // One record goes through all three reads, so the last check can show that the refused name
    // left SpeedBooster from the second read in place.
    Record record;
    const Json byName = Json::parse(R"({"type": "LevelUpBooster"})");
    ReadRecord(ConfigReader(byName, "f"), record);
    EXPECT_EQ(record.type, game::BoosterType::LevelUpBooster);
    const Json byNumber = Json::parse(R"({"type": 0})");
    ReadRecord(ConfigReader(byNumber, "f"), record);
    EXPECT_EQ(record.type, game::BoosterType::SpeedBooster);

    const Json unknown = Json::parse(R"({"type": "Turbo"})");
    ConfigReader reader(unknown, "f");
    ReadRecord(reader, record);
    EXPECT_EQ(reader.error(), "f: /type: unknown value 'Turbo'");
    EXPECT_EQ(record.type, game::BoosterType::SpeedBooster) << "a refused value leaves the field alone";
}

TEST(ConfigReaderTest, ColoursFromHexOrArrays) {
    struct Case {
        const char* json;
        glm::vec4 expected;
    };
    // Without an alpha part the alpha becomes 1. Hex digits are accepted in either case, and the
    // pair 80 is 128, giving 128/255 or about 0.502.
    const Case cases[] = {
        {R"({"colour": "#FF0000"})", {1, 0, 0, 1}},
        {R"({"colour": "#00ff0080"})", {0, 1, 0, 128.0f / 255.0f}},
        {R"({"colour": [0.5, 0.25, 1]})", {0.5f, 0.25f, 1, 1}},
        {R"({"colour": [0.1, 0.2, 0.3, 0.4]})", {0.1f, 0.2f, 0.3f, 0.4f}},
    };
    for (const Case& c : cases) {
        const Json json = Json::parse(c.json);
        ConfigReader reader(json, "f");
        Record record;
        ReadRecord(reader, record);
        EXPECT_TRUE(reader.ok()) << reader.error();
        for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(record.colour[i], c.expected[i]) << c.json;
    }
    for (const char* bad : {R"({"colour": "red"})", R"({"colour": "#GG0000"})", R"({"colour": [1, 2]})"}) {
        const Json json = Json::parse(bad);
        ConfigReader reader(json, "f");
        Record record;
        ReadRecord(reader, record);
        // Searching backwards from position 0 can match only at the start, so a result of 0 means
        // the error begins with this text.
        EXPECT_EQ(reader.error().rfind("f: /colour: expected", 0), 0u) << bad;
    }
}

TEST(ConfigReaderTest, RequiredMembersAndSyntaxErrorsNameTheFile) {
    const Json json = Json::parse(R"({})");
    ConfigReader reader(json, "f");
    int count = 0;
    reader.Require("count", count);
    EXPECT_EQ(reader.error(), "f: /count: missing member");

    std::string error;
    EXPECT_FALSE(game::ParseConfigText("{\"a\": ", "assets/config/Y.json", error));
    // The text has six characters, so column 7 is the place just past its end, where a value was
    // still expected.
    EXPECT_EQ(error.rfind("assets/config/Y.json:1:7: not JSON: ", 0), 0u) << error;
}

}  // namespace
