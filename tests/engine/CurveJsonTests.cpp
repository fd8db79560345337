/*
 * Tests how animation curves and colour gradients are read from JSON, both into a plain record
 * through JsonReader and into particle system fields through JsonPrefab. Valid text is checked by
 * evaluating the result at a chosen time, so the tests pin down the shape of the curve and not its
 * stored keys. Faulty text must give the same message along both routes, with the path to the bad
 * element, and leave the record as it was.
 */
#include <ostream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/JsonPrefab.h"
#include "engine/core/JsonReader.h"
#include "engine/core/JsonText.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/CurveJson.h"
#include "support/EngineTest.h"

namespace {

using engine::AnimationCurve;
using engine::Gradient;
using engine::Json;

// A record as a configuration asset would hold one.
struct FadeRecord {
    // The constant 7 occurs in no test input, so finding it after a failed read proves that the
    // field was left alone.
    AnimationCurve size = AnimationCurve::Constant(0.0f, 1.0f, 7.0f);
    Gradient tint;
};

// Reads {"size": ..., "tint": ...} the way the game's ConfigReader does; "" when it read.
std::string ReadRecord(const std::string& text, FadeRecord& out) {
    Json doc;
    std::string error;
    // Text that isn't valid JSON returns here with the parser's message, before a field is
    // touched.
    if (!engine::ParseJson(text, "fade.json", engine::JsonLimits::Asset(), doc, error)) return error;
    engine::JsonReader r(doc, "fade.json");
    r.Read("size", out.size);
    r.Read("tint", out.tint);
    // Either member may be absent without an error, which lets a test supply just the one it is
    // about.
    return r.error();
}

struct CurveCase {
    const char* name;  // the test's name
    const char* json;
    float time;
    float value;
};
void PrintTo(const CurveCase& c, std::ostream* os) {
    *os << c.name;
}

class CurveForm : public ::testing::TestWithParam<CurveCase> {};

TEST_P(CurveForm, EvaluatesAsWritten) {
    const CurveCase& c = GetParam();
    FadeRecord record;
    // An empty string means success, so a failure prints the reader's message.
    ASSERT_EQ(ReadRecord(std::string(R"({"size": )") + c.json + "}", record), "");
    EXPECT_NEAR(record.size.Evaluate(c.time), c.value, 1e-5f);
}

// Straight lines fall from 2 to 0 between times 1 and 2, giving 1 at 1.5. Two flat tangents give
// 3t² - 2t³, which is 0.15625 at 0.25. In the mixed case the second key arrives with the line's
// slope of 1, which lowers the midpoint from 0.5 by 0.125 to 0.375. Looping maps 1.25 back to
// 0.25, where the value is 0.5.
INSTANTIATE_TEST_SUITE_P(
    Format, CurveForm,
    ::testing::Values(CurveCase{"Constant", "0.5", 0.3f, 0.5f},
                      CurveCase{"StraightLines", "[[0, 0], [1, 2], [2, 0]]", 1.5f, 1.0f},
                      CurveCase{"ExplicitFlatTangents", "[[0, 0, 0, 0], [1, 1, 0, 0]]", 0.25f, 0.15625f},
                      CurveCase{"MixedKeysTakeTheSlopeTowardsTheLinearKey", "[[0, 0, 0, 0], [1, 1]]", 0.5f,
                                0.375f},
                      CurveCase{"ObjectFormLoopsAfterTheEnd",
                                R"({"keys": [[0, 0], [1, 2]], "postWrapMode": "Loop"})", 1.25f, 0.5f},
                      CurveCase{"ObjectFormClampsByDefault", R"({"keys": [[0, 0], [1, 2]]})", 3.0f, 2.0f}),
    [](const ::testing::TestParamInfo<CurveCase>& c) { return std::string(c.param.name); });

TEST(GradientForm, KeysListAndObjectFormEvaluateAsWritten) {
    FadeRecord record;
    // A list key is time, r, g, b, a. Halfway from opaque red to transparent blue, all four
    // channels are at their mean, alpha included.
    ASSERT_EQ(ReadRecord(R"({"tint": [[0, 1, 0, 0, 1], [1, 0, 0, 1, 0]]})", record), "");
    EXPECT_EQ(record.tint.Evaluate(0.5f), glm::vec4(0.5f, 0.0f, 0.5f, 0.5f));

    ASSERT_EQ(
        ReadRecord(R"({"tint": {"colorKeys": [[0, 1, 0, 0], [0.5, 0, 1, 0]], "mode": "Fixed"}})", record),
        "");
    EXPECT_EQ(record.tint.mode, engine::GradientMode::Fixed);
    // Fixed mode takes the colour of the next key at or after the given time: 0.25 lies before the
    // key at 0.5 and so is already green, while exactly 0 hits the red key.
    EXPECT_EQ(record.tint.Evaluate(0.25f), glm::vec4(0, 1, 0, 1)) << "steps; no alpha keys: opaque";
    EXPECT_EQ(record.tint.Evaluate(0.0f), glm::vec4(1, 0, 0, 1));
}

struct Fault {
    const char* name;    // the test's name
    const char* member;  // "size" or "tint"
    const char* json;
    // Begins with the rest of the path, counted from 0: "/0/1" is the second number of the first
    // key. A fault of the value as a whole starts at the colon.
    const char* error;  // after "/<member>"
};
void PrintTo(const Fault& c, std::ostream* os) {
    *os << c.name;
}

// Limits shown by the table: key times must strictly increase, so a repeated 0.5 is refused;
// gradient times lie in 0..1; colours may not be negative; nine gradient keys are one too many. A
// misspelt member is reported as unknown before the absent "keys" is.
const Fault kFaults[] = {
    {"CurveOfText", "size", R"("fast")", ": expected a number, a list of keys or {\"keys\": [...]}"},
    {"CurveWithoutKeys", "size", "[]",
     ": expected a list of keys [time, value] or [time, value, inTangent, outTangent]"},
    {"CurveKeyOfThreeNumbers", "size", "[[0, 1], [1, 2, 3]]",
     "/1: expected [time, value] or [time, value, inTangent, outTangent]"},
    {"CurveKeyOfText", "size", R"([[0, "a"]])", "/0/1: expected a number"},
    {"CurveTimesGoingBack", "size", "[[0, 1], [0.5, 2], [0.5, 3]]", "/2: key times must increase"},
    {"CurveValuePastFloat", "size", "[[0, 1e300]]", "/0/1: number 1e+300 out of 32-bit float range"},
    {"CurveUnknownWrapMode", "size", R"({"keys": [[0, 1]], "postWrapMode": "Bounce"})",
     "/postWrapMode: unknown value 'Bounce'"},
    {"CurveMisspeltMember", "size", R"({"key": [[0, 1]]})", "/key: unknown member"},
    {"CurveObjectWithoutKeys", "size", R"({"preWrapMode": "Loop"})", "/keys: missing member"},
    {"GradientOfANumber", "tint", "1",
     ": expected a list of keys [time, r, g, b, a] or {\"colorKeys\": ..., \"alphaKeys\": ...}"},
    {"GradientKeyTooShort", "tint", "[[0, 1, 1, 1]]", "/0: expected [time, r, g, b, a]"},
    {"GradientTimePastOne", "tint", "[[0, 1, 1, 1, 1], [1.5, 0, 0, 0, 1]]", "/1: time 1.5 is outside 0..1"},
    {"GradientNegativeColour", "tint", "[[0, 1, -0.2, 1, 1]]",
     "/0: colour and alpha values must be 0 or more"},
    {"GradientTooManyKeys", "tint",
     "[[0,1,1,1,1],[0.1,1,1,1,1],[0.2,1,1,1,1],[0.3,1,1,1,1],[0.4,1,1,1,1],[0.5,1,1,1,1],[0.6,1,1,1,1],"
     "[0.7,1,1,1,1],[0.8,1,1,1,1]]",
     ": at most 8 keys"},
    {"GradientUnknownMode", "tint", R"({"mode": "Smooth"})", "/mode: unknown value 'Smooth'"},
    {"GradientAlphaKeyTooLong", "tint", R"({"alphaKeys": [[0, 1, 1]]})",
     "/alphaKeys/0: expected [time, alpha]"},
};

// The engine fixture is needed because a refused template reports through the log, whereas the
// record route returns its message as a string.
class CurveFault : public testsupport::EngineTest, public ::testing::WithParamInterface<Fault> {};

// The same text gives the same message in a record and in a template, and changes nothing.
TEST_P(CurveFault, RecordAndTemplateRefuseItAlike) {
    const Fault& c = GetParam();
    FadeRecord record;
    const std::string recordError = ReadRecord(std::string("{\"") + c.member + "\": " + c.json + "}", record);
    EXPECT_EQ(recordError, std::string("fade.json: /") + c.member + c.error);
    EXPECT_FLOAT_EQ(record.size.Evaluate(0.5f), 7.0f) << "a refused value leaves the field alone";
    // A default gradient evaluates to opaque white, so this shows that tint was not changed
    // either.
    EXPECT_EQ(record.tint.Evaluate(0.5f), glm::vec4(1.0f));

    // The particle system uses its own names for the two kinds of field, so the path differs
    // between the routes while the rest of the message must be equal.
    const std::string field = std::string(c.member) == "size" ? "sizeOverLifetime" : "colorOverLifetime";
    EXPECT_FALSE(engine::JsonPrefab::Parse(
        std::string(R"({"components": [{"type": "ParticleSystem", ")") + field + "\": " + c.json + "}]}",
        "fx.json"));
    // One fault must give one message, with no follow-up error from the template parser.
    ASSERT_EQ(log().errors().size(), 1u);
    EXPECT_EQ(log().errors()[0], "fx.json: /components/0/" + field + c.error);
}

INSTANTIATE_TEST_SUITE_P(Format, CurveFault, ::testing::ValuesIn(kFaults),
                         [](const ::testing::TestParamInfo<Fault>& c) { return std::string(c.param.name); });

class CurveTemplateTest : public testsupport::EngineTest {};

TEST_F(CurveTemplateTest, TemplateFieldsTakeTheObjectFormsToo) {
    auto prefab = engine::JsonPrefab::Parse(R"({"components": [{"type": "ParticleSystem",
        "sizeOverLifetime": {"keys": [[0, 0], [1, 4]], "postWrapMode": "PingPong"},
        "colorOverLifetime": {"alphaKeys": [[0, 1], [1, 0]]}}]})",
                                            "fx.json");
    // On failure this prints the first logged error, with a guard for an empty log.
    ASSERT_TRUE(prefab) << (log().errors().empty() ? "" : log().errors()[0]);
    auto* ps = engine::Instantiate(*prefab).GetComponent<engine::ParticleSystem>();
    ASSERT_TRUE(ps);
    // Past the end at 1, ping-pong turns 1.5 back into 0.5, halfway up the line from 0 to 4.
    EXPECT_FLOAT_EQ(ps->sizeOverLifetime.size.Evaluate(1.5f), 2.0f) << "ping-pong: back down after the end";
    // Alpha falls from 1 to 0, leaving 0.25 at 0.75. The template gives alpha keys without colour
    // keys, which the object form accepts.
    EXPECT_FLOAT_EQ(ps->colorOverLifetime.color.Evaluate(0.75f).a, 0.25f);
}

}  // namespace
