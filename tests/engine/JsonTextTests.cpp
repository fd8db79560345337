/*
 * Checks JSON parsing, file reading, text cutting and typed field reading against exact error
 * strings, so a change to a message's wording or position fails here. Hostile texts go through
 * ParseJson with a byte limit and a nesting limit, and each refusal must name its line and column.
 * The file tests write into the temporary directory, read back at and just under the limit, and
 * remove what they wrote. The JsonReader tests parse with the library first, then read members
 * into plain fields and compare the problems the reader collected.
 */
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <string_view>

#include <unistd.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/JsonReader.h"
#include "engine/core/JsonText.h"

namespace {

using engine::Json;
using engine::JsonLimits;

// Folds both outcomes into one string, "accepted" or the error line, so a single comparison checks
// the verdict and the message together.
std::string Error(std::string_view text, JsonLimits limits = JsonLimits::Asset()) {
    Json out;
    std::string error;
    return engine::ParseJson(text, "doc.json", limits, out, error) ? "accepted" : error;
}

std::string Repeat(std::string_view piece, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += piece;
    return out;
}

struct HostileText {
    const char* name;
    std::string text;
    std::string error;  // the whole error line
    JsonLimits limits = JsonLimits::Asset();
};

// GoogleTest calls this to show a parameter; the name alone keeps texts of 100,000 bytes and more
// out of the test output.
void PrintTo(const HostileText& c, std::ostream* os) { *os << c.name; }

class JsonTextHostileTest : public ::testing::TestWithParam<HostileText> {};

TEST_P(JsonTextHostileTest, IsRefusedWithItsPosition) { EXPECT_EQ(Error(GetParam().text, GetParam().limits), GetParam().error); }

// Columns count bytes from 1. Each {"a": takes 5 bytes, so the 129th brace, the first past 128
// levels, is at 128 * 5 + 1 = 641. With a limit of 16 bytes the error points at byte 17, the first
// one too many. The unterminated string is 10002 bytes long and fails one past its end, at 10003;
// its message is cut after 200 bytes, of which 87 come before the 113 letters kept. In the broken
// UTF-8 the position is that of the byte after \xC3, which cannot continue the character.
INSTANTIATE_TEST_SUITE_P(
    Texts, JsonTextHostileTest,
    ::testing::Values(
        HostileText{"Empty", "",
                    "doc.json:1:1: not JSON: syntax error while parsing value - unexpected end of input; expected '[', "
                    "'{', or a literal"},
        HostileText{"TrailingText", "{} x", "doc.json:1:4: not JSON: syntax error while parsing value - invalid "
                                            "literal; last read: '{} x'; expected end of input"},
        HostileText{"HundredThousandArrays", std::string(100000, '['), "doc.json:1:129: nested deeper than 128 levels"},
        HostileText{"HundredThousandObjectsThenAMember", Repeat("{\"a\":", 100000) + "1" + std::string(100000, '}'),
                    "doc.json:1:641: nested deeper than 128 levels"},
        HostileText{"OneLevelPastTheLimit", std::string(129, '[') + std::string(129, ']'),
                    "doc.json:1:129: nested deeper than 128 levels"},
        HostileText{"NumberNoDoubleHolds", "[0,\n 1e999]", "doc.json:2:2: number overflow parsing '1e999'"},
        HostileText{"NegativeNumberNoDoubleHolds", "{\"a\": -1e999}", "doc.json:1:7: number overflow parsing '-1e999'"},
        HostileText{"LongerThanTheLimit", "[1, 2, 3, 4, 5, 6, 7, 8]", "doc.json:1:17: longer than the limit of 16 bytes",
                    JsonLimits{16, 128}},
        HostileText{"LongUnterminatedStringIsQuotedCut", "[\"" + std::string(10000, 'a'),
                    "doc.json:1:10003: not JSON: syntax error while parsing value - invalid string: missing closing "
                    "quote; last read: '\"" +
                        std::string(113, 'a') + "… (cut; 10088 bytes in all)"},
        HostileText{"BrokenUtf8", "[\"\xC3\x28\"]",
                    "doc.json:1:4: not JSON: syntax error while parsing value - invalid string: ill-formed UTF-8 byte; "
                    "last read: '\"\xC3('"}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// The 500 brackets are far past the 128 levels allowed, so counting them inside a string, or
// ending the string at the escaped quote, would turn these texts into refusals.
TEST(JsonText, BracketsInsideStringsAndEscapesDoNotCountAsNesting) {
    EXPECT_EQ(Error("[\"" + std::string(500, '[') + "\"]"), "accepted");
    EXPECT_EQ(Error("[\"\\\"" + std::string(500, '{') + "\"]"), "accepted") << "an escaped quote does not end the string";
    EXPECT_EQ(Error(std::string(128, '[') + std::string(128, ']')), "accepted") << "the limit itself is allowed";
}

TEST(JsonText, RepeatedNamesKeepTheirPlaceAndTakeTheLastValueInLargeObjectsToo) {
    for (int members : {3, 5000}) {
        std::string text = "{\"dup\": 1";
        for (int i = 0; i < members; ++i) text += ", \"k" + std::to_string(i) + "\": " + std::to_string(i);
        text += ", \"dup\": 2}";
        Json out;
        std::string error;
        ASSERT_TRUE(engine::ParseJson(text, "doc.json", JsonLimits::Asset(), out, error)) << error;
        EXPECT_EQ(out, Json::parse(text)) << "the library's own reading, for " << members << " members";
        EXPECT_EQ(out.begin().key(), "dup");
        EXPECT_EQ(out["dup"], 2);
        // The repeated name counts once: with 3 other members the object holds 4, not 5.
        EXPECT_EQ(out.size(), static_cast<size_t>(members) + 1);
    }
}

TEST(JsonText, FilesAreReadUpToTheLimit) {
    // The process id keeps test processes running at the same time from sharing a file.
    const auto file = std::filesystem::temp_directory_path() / ("skystrike-json-text-" + std::to_string(::getpid()) + ".json");
    // The temporary stream is closed at the end of this statement, so the bytes are on file before
    // the read below.
    std::ofstream(file) << "[1,\n2, 3, 4]";
    Json out;
    std::string error;
    EXPECT_TRUE(engine::ReadJsonFile(file, "f.json", JsonLimits::Asset(), out, error)) << error;
    EXPECT_EQ(out, Json::parse("[1, 2, 3, 4]"));
    EXPECT_FALSE(engine::ReadJsonFile(file, "f.json", JsonLimits{5, 128}, out, error));
    EXPECT_EQ(error, "f.json:2:2: longer than the limit of 5 bytes");
    std::filesystem::remove(file);
    EXPECT_FALSE(engine::ReadJsonFile(file, "f.json", JsonLimits::Asset(), out, error));
    EXPECT_EQ(error, "f.json: the file is missing or cannot be read");
}

// Files are read in pieces: one of several pieces comes back whole, and the limit holds to the byte.
TEST(JsonText, AFileOfManyPiecesIsReadWholeAndItsLimitToTheByte) {
    const auto file = std::filesystem::temp_directory_path() / ("skystrike-json-long-" + std::to_string(::getpid()) + ".txt");
    std::string text;
    // Counting numbers make the text differ along its length, so a piece lost, repeated or swapped
    // shows in the comparison.
    for (int i = 0; text.size() < 50000; ++i) text += std::to_string(i) + ",";
    std::ofstream(file, std::ios::binary) << text;
    std::string out, error;
    EXPECT_TRUE(engine::ReadTextFile(file, "long.txt", text.size(), out, error)) << error;
    EXPECT_EQ(out, text);
    EXPECT_FALSE(engine::ReadTextFile(file, "long.txt", text.size() - 1, out, error));
    EXPECT_NE(error.find("longer than the limit of " + std::to_string(text.size() - 1) + " bytes"), std::string::npos)
        << error;
    std::filesystem::remove(file);
}

TEST(JsonText, CutTextKeepsShortTextsAndNeverSplitsACharacter) {
    EXPECT_EQ(engine::CutText("short", 10), "short");
    EXPECT_EQ(engine::CutText("abcdef", 4), "abcd… (cut; 6 bytes in all)");
    // Each character here takes two bytes, so a budget of 3 ends inside the second one and only
    // the first is kept. The size reported is still that of the whole text.
    EXPECT_EQ(engine::CutText("\xC3\xA9\xC3\xA9\xC3\xA9", 3), "\xC3\xA9… (cut; 6 bytes in all)");
}

TEST(JsonText, DumpCutWritesWhatDumpWritesUntilTheBudget) {
    const Json doc = Json::parse(R"({"a": [1, 2.5, {"b": null, "e": {}, "f": []}], "s": "t\"\u00e9\n", "n": -3,
                                    "deep": [[[[true]]]], "empty": ""})");
    for (int indent : {-1, 0, 2, 4}) {
        const std::string whole = doc.dump(indent);
        EXPECT_EQ(engine::DumpCut(doc, indent, 1 << 20), whole) << indent;
        // Stopping at the budget must give the same result as dumping everything and cutting
        // afterwards, including the total size in the note, at every indent.
        EXPECT_EQ(engine::DumpCut(doc, indent, 20), engine::CutText(whole, 20)) << indent;
    }
    EXPECT_EQ(engine::DumpCut(Json("x"), 2, 10), "\"x\"");
    EXPECT_EQ(engine::DumpCut(Json::array(), 2, 10), "[]");
}

// An enumeration with a gap, as some of the game's have.
enum class Mood { Calm = 0, Angry = 2 };
// A number without an enumerator, such as 1 in the gap, gives an empty name.
std::string_view ToString(Mood m) { return m == Mood::Calm ? "Calm" : m == Mood::Angry ? "Angry" : ""; }
// Matches names exactly and leaves out untouched when it returns false.
bool Parse(std::string_view text, Mood& out) {
    if (text == "Calm" || text == "Angry") {
        out = text == "Calm" ? Mood::Calm : Mood::Angry;
        return true;
    }
    return false;
}

// The count starts away from zero, so a refused value that was still written as 0 would be
// noticed.
struct Record {
    int count = 7;
    float speed = 1.5f;
    Mood mood = Mood::Calm;
    unsigned char small = 1;
};

struct ValueCase {
    const char* name;
    const char* json;
    std::string error;  // empty: accepted
};

void PrintTo(const ValueCase& c, std::ostream* os) { *os << c.name; }

class JsonReaderValueTest : public ::testing::TestWithParam<ValueCase> {};

// Each case names one member at most, so the other reads also show that an absent member is no
// error.
TEST_P(JsonReaderValueTest, RefusesWhatDoesNotFitTheField) {
    const Json json = Json::parse(GetParam().json);
    engine::JsonReader r(json, "f");
    Record record;
    r.ReadNonNegative("count", record.count);
    r.Read("speed", record.speed);
    r.Read("mood", record.mood);
    r.Read("small", record.small);
    EXPECT_EQ(r.error(), GetParam().error);
    if (!GetParam().error.empty()) {
        const Record fresh;
        EXPECT_EQ(record.count, fresh.count) << "a refused value leaves the field alone";
        EXPECT_EQ(record.mood, fresh.mood);
    }
}

// The integer cases sit at the edges of the field's type, where a plain narrowing would hide the
// mistake: 256 would become 0 in a byte, and 4294967296 would become 0, which is Calm. The largest
// 64-bit value must be reported as written, not as -1. A count of -1 fits 32 bits and is refused
// only by the non-negative rule. For floats, 1e39 is above the largest finite value of about
// 3.4028e38, while -3.4e38 still fits.
INSTANTIATE_TEST_SUITE_P(
    Values, JsonReaderValueTest,
    ::testing::Values(ValueCase{"LargestInt", R"({"count": 2147483647})", ""},
                      ValueCase{"IntPast32Bits", R"({"count": 2147483648})", "f: /count: integer 2147483648 out of 32-bit range"},
                      ValueCase{"IntPast64Bits", R"({"count": 18446744073709551615})",
                                "f: /count: integer 18446744073709551615 out of 32-bit range"},
                      ValueCase{"IntBelow32Bits", R"({"count": -2147483649})",
                                "f: /count: integer -2147483649 out of 32-bit range"},
                      ValueCase{"NegativeCount", R"({"count": -1})", "f: /count: must be 0 or more, not -1"},
                      ValueCase{"ZeroCount", R"({"count": 0})", ""},
                      ValueCase{"ByteFieldPast8Bits", R"({"small": 256})", "f: /small: integer 256 out of 8-bit range"},
                      ValueCase{"FloatPastFloatRange", R"({"speed": 1e39})", "f: /speed: number 1e+39 out of 32-bit float range"},
                      ValueCase{"LargestFloat", R"({"speed": -3.4e38})", ""},
                      ValueCase{"EnumByName", R"({"mood": "Angry"})", ""},
                      ValueCase{"EnumByDefinedNumber", R"({"mood": 2})", ""},
                      ValueCase{"EnumNumberInAGap", R"({"mood": 1})", "f: /mood: unknown value 1"},
                      ValueCase{"EnumNumberUndefined", R"({"mood": 99999})", "f: /mood: unknown value 99999"},
                      ValueCase{"EnumNegativeNumber", R"({"mood": -5})", "f: /mood: unknown value -5"},
                      ValueCase{"EnumNumberPast32Bits", R"({"mood": 4294967296})",
                                "f: /mood: integer 4294967296 out of 32-bit range"}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(JsonReader, EveryProblemIsKeptForReadersThatSkipAndGoOn) {
    const Json json = Json::parse(R"({"a": "x", "b": -1, "list": [1, "two", 3]})");
    engine::JsonReader r(json, "SaveData", "/progress");
    int a = 0, b = 0;
    r.Read("a", a);
    r.ReadNonNegative("b", b);
    std::vector<int> kept;
    r.Member("list")->ForEachElement([&](size_t, const engine::JsonReader& e) {
        int n = 0;
        // The problem list is shared with the outer reader and only grows, so an unchanged size
        // means this element was read. Two problems are there before the list starts; "two" makes
        // it three and is skipped, while 1 and 3 are kept.
        const size_t before = e.problems().size();
        e.ReadValue(n);
        if (e.problems().size() == before) kept.push_back(n);
    });
    EXPECT_EQ(r.problems(), (std::vector<std::string>{"SaveData: /progress/a: expected an integer",
                                                       "SaveData: /progress/b: must be 0 or more, not -1",
                                                       "SaveData: /progress/list/1: expected an integer"}));
    EXPECT_EQ(kept, (std::vector<int>{1, 3}));
}

}  // namespace
