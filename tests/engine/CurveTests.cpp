/*
 * Checks easing functions, keyframed curves and colour gradients by evaluating them at chosen
 * times and comparing with values worked out by hand. The easing tests run from a table of cases
 * or loop over the enum's numeric values. The curve and gradient tests build key lists and probe
 * between, on and beyond the keys, so that sorting, interpolation and wrapping show up in what
 * Evaluate returns. The last gradient test needs the engine fixture because it reads the log.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Easing.h"
#include "engine/tween/Gradient.h"
#include "support/EngineTest.h"

using engine::AnimationCurve;
using engine::Ease;
using engine::Easing;
using engine::Gradient;
using engine::Keyframe;

namespace {

// One row of the table below. With overshoot s, InBack is t²((s + 1)t − s): at 0.5 the default
// gives 0.25 × (1.35079 − 1.70158) = −0.0876975, and s = 2.5 gives 0.25 × (1.75 − 2.5) = −0.1875.
struct EaseCase {
    Ease ease;
    float t;
    float expected;
    float overshoot = 1.70158f;
};

// Expected values worked out by hand from the Penner formulas.
const EaseCase kEaseCases[] = {
    {Ease::Linear, 0.25f, 0.25f},          {Ease::InSine, 0.5f, 0.2928932f},
    {Ease::OutSine, 0.5f, 0.7071068f},     {Ease::InOutSine, 0.25f, 0.1464466f},
    {Ease::InQuad, 0.5f, 0.25f},           {Ease::OutQuad, 0.5f, 0.75f},
    {Ease::OutQuad, 0.25f, 0.4375f},       {Ease::InOutQuad, 0.25f, 0.125f},
    {Ease::InOutQuad, 0.75f, 0.875f},      {Ease::InCubic, 0.5f, 0.125f},
    {Ease::OutCubic, 0.5f, 0.875f},        {Ease::InOutCubic, 0.25f, 0.0625f},
    {Ease::InQuart, 0.5f, 0.0625f},        {Ease::OutQuart, 0.5f, 0.9375f},
    {Ease::InOutQuart, 0.25f, 0.03125f},   {Ease::InQuint, 0.5f, 0.03125f},
    {Ease::OutQuint, 0.5f, 0.96875f},      {Ease::InOutQuint, 0.75f, 0.984375f},
    {Ease::InExpo, 0.5f, 0.03125f},        {Ease::OutExpo, 0.5f, 0.96875f},
    {Ease::InOutExpo, 0.25f, 0.015625f},   {Ease::InCirc, 0.5f, 0.1339746f},
    {Ease::OutCirc, 0.5f, 0.8660254f},     {Ease::InOutCirc, 0.25f, 0.0669873f},
    {Ease::InElastic, 0.5f, -0.015625f},   {Ease::OutElastic, 0.5f, 1.015625f},
    {Ease::InOutElastic, 0.5f, 0.5f},      {Ease::InBack, 0.5f, -0.0876975f},
    {Ease::InBack, 0.5f, -0.1875f, 2.5f},  {Ease::OutBack, 0.5f, 1.0876975f},
    {Ease::InOutBack, 0.25f, -0.0996818f}, {Ease::InOutBack, 0.5f, 0.5f},
    {Ease::InBounce, 0.5f, 0.234375f},     {Ease::OutBounce, 0.2f, 0.3025f},
    {Ease::OutBounce, 0.5f, 0.765625f},    {Ease::InOutBounce, 0.25f, 0.1171875f},
};

}  // namespace

TEST(EasingTest, KnownValuesOfEveryFamily) {
    for (const EaseCase& c : kEaseCases) {
        engine::EaseParams p;
        p.overshoot = c.overshoot;
        EXPECT_NEAR(Easing::Evaluate(c.ease, c.t, p), c.expected, 1e-5f)
            << engine::ToString(c.ease) << " at " << c.t << " overshoot " << c.overshoot;
    }
}

// Walks the enum by number, so it relies on the eases running from 0 without gaps and on
// InOutBounce staying last; an ease added after it would go untested here.
TEST(EasingTest, EveryEaseStartsAtZeroEndsAtOneAndClampsItsInput) {
    for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
        auto ease = static_cast<Ease>(i);
        EXPECT_NEAR(Easing::Evaluate(ease, 0.0f), 0.0f, 1e-6f) << engine::ToString(ease);
        EXPECT_NEAR(Easing::Evaluate(ease, 1.0f), 1.0f, 1e-6f) << engine::ToString(ease);
        EXPECT_NEAR(Easing::Evaluate(ease, -3.0f), 0.0f, 1e-6f) << engine::ToString(ease);
        EXPECT_NEAR(Easing::Evaluate(ease, 7.0f), 1.0f, 1e-6f) << engine::ToString(ease);
    }
}

// Samples t from 0.01 to 0.99 and keeps the highest value of each curve. An elastic ease swings
// past 1 before it settles, so a doubled amplitude must show up as a clearly higher peak.
TEST(EasingTest, ElasticAmplitudeRaisesThePeak) {
    engine::EaseParams strong;
    strong.amplitude = 2.0f;
    float plain = 0.0f, raised = 0.0f;
    for (int i = 1; i < 100; ++i) {
        float t = static_cast<float>(i) / 100.0f;
        plain = std::max(plain, Easing::Evaluate(Ease::OutElastic, t));
        raised = std::max(raised, Easing::Evaluate(Ease::OutElastic, t, strong));
    }
    EXPECT_GT(raised, plain + 0.1f);
}

TEST(EasingTest, NamesRoundTrip) {
    for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
        auto ease = static_cast<Ease>(i);
        EXPECT_EQ(engine::ParseEase(engine::ToString(ease)), ease);
    }
    EXPECT_EQ(engine::ParseEase("outquad"), std::nullopt);
    EXPECT_EQ(engine::ParseEase(""), std::nullopt);
}

TEST(AnimationCurveTest, LinearHelperIsAStraightLineClampedOutside) {
    AnimationCurve c = AnimationCurve::Linear(0.0f, 10.0f, 1.0f, 1000.0f);
    EXPECT_FLOAT_EQ(c.Evaluate(0.0f), 10.0f);
    EXPECT_NEAR(c.Evaluate(0.25f), 257.5f, 1e-3f);
    EXPECT_NEAR(c.Evaluate(0.5f), 505.0f, 1e-3f);
    EXPECT_FLOAT_EQ(c.Evaluate(1.0f), 1000.0f);
    EXPECT_FLOAT_EQ(c.Evaluate(-5.0f), 10.0f);
    EXPECT_FLOAT_EQ(c.Evaluate(3.0f), 1000.0f);
    EXPECT_FLOAT_EQ(c.keys().back().value, 1000.0f);
}

TEST(AnimationCurveTest, HermiteUsesBothTangents) {
    // dt = 2, s = 0.5: h00 = 0.5, h10 = 0.125, h01 = 0.5, h11 = -0.125.
    AnimationCurve c({Keyframe{0.0f, 0.0f, 0.0f, 1.0f}, Keyframe{2.0f, 2.0f, 3.0f, 0.0f}});
    // Only the first key's out tangent (1) and the second key's in tangent (3) count, each scaled
    // by dt: 0.25 + 1 − 0.75 = 0.5.
    EXPECT_NEAR(c.Evaluate(1.0f), 0.125f * 2.0f * 1.0f + 0.5f * 2.0f - 0.125f * 2.0f * 3.0f, 1e-5f);
    // Flat tangents: the smoothstep shape.
    AnimationCurve s = AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    // 3s² − 2s³ at 0.25 is 0.1875 − 0.03125.
    EXPECT_NEAR(s.Evaluate(0.25f), 0.15625f, 1e-6f);
    EXPECT_NEAR(s.Evaluate(0.5f), 0.5f, 1e-6f);
}

TEST(AnimationCurveTest, PicksTheSegmentAroundTheTime) {
    AnimationCurve c;
    // AddKey returns the index the key lands on after sorting by time, so 0.0 goes in front of 2.0
    // and also reports 0.
    EXPECT_EQ(c.AddKey(2.0f, 20.0f), 0);
    EXPECT_EQ(c.AddKey(0.0f, 0.0f), 0);
    EXPECT_EQ(c.AddKey(1.0f, 5.0f), 1);
    EXPECT_EQ(c.AddKey(1.0f, 7.0f), -1) << "a second key at the same time is refused";
    ASSERT_EQ(c.length(), 3);
    EXPECT_FLOAT_EQ(c[0].time, 0.0f);
    EXPECT_FLOAT_EQ(c[1].time, 1.0f);
    EXPECT_FLOAT_EQ(c[2].time, 2.0f);
    // Still 5, so the refused key did not overwrite the value already there.
    EXPECT_FLOAT_EQ(c.Evaluate(1.0f), 5.0f);
    EXPECT_NEAR(c.Evaluate(0.5f), 2.5f, 1e-5f);  // flat tangents: halfway at the middle
    EXPECT_NEAR(c.Evaluate(1.5f), 12.5f, 1e-5f);
}

TEST(AnimationCurveTest, EmptySingleAndStepCurves) {
    EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(0.3f), 0.0f);
    EXPECT_FLOAT_EQ(AnimationCurve({Keyframe{1.0f, 4.0f}}).Evaluate(-2.0f), 4.0f);
    EXPECT_FLOAT_EQ(AnimationCurve::Constant(0.0f, 1.0f, 3.0f).Evaluate(0.7f), 3.0f);
    const float inf = std::numeric_limits<float>::infinity();
    // An infinite tangent turns the segment into a step: the left value holds until the right
    // key's own time, where 2 takes over.
    AnimationCurve step({Keyframe{0.0f, 1.0f, 0.0f, inf}, Keyframe{1.0f, 2.0f, inf, 0.0f}});
    EXPECT_FLOAT_EQ(step.Evaluate(0.99f), 1.0f);
    EXPECT_FLOAT_EQ(step.Evaluate(1.0f), 2.0f);
}

TEST(AnimationCurveTest, WrapModes) {
    AnimationCurve c = AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    c.postWrapMode = engine::WrapMode::Loop;
    c.preWrapMode = engine::WrapMode::PingPong;
    EXPECT_NEAR(c.Evaluate(1.25f), 0.25f, 1e-5f);
    // Loop drops whole periods, so 3.5 reads the curve at 0.5.
    EXPECT_NEAR(c.Evaluate(3.5f), 0.5f, 1e-5f);
    EXPECT_NEAR(c.Evaluate(-0.25f), 0.25f, 1e-5f);
    // PingPong runs backwards on odd periods: 1.25 before the start folds to 2 − 1.25 = 0.75.
    EXPECT_NEAR(c.Evaluate(-1.25f), 0.75f, 1e-5f);
    c.postWrapMode = engine::WrapMode::PingPong;
    EXPECT_NEAR(c.Evaluate(1.25f), 0.75f, 1e-5f);
}

TEST(AnimationCurveTest, MoveAndRemoveKeys) {
    AnimationCurve c = AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    // Moving key 0 from time 0 to 2 takes it past the key at 1, so the keys are reordered and the
    // returned index is the new one; index 0 now names the other key.
    EXPECT_EQ(c.MoveKey(0, Keyframe{2.0f, 5.0f}), 1);
    EXPECT_FLOAT_EQ(c[0].time, 1.0f);
    c.RemoveKey(0);
    EXPECT_EQ(c.length(), 1);
    EXPECT_FLOAT_EQ(c.Evaluate(0.0f), 5.0f);
}

TEST(GradientTest, DefaultIsOpaqueWhite) {
    Gradient g;
    EXPECT_EQ(g.Evaluate(0.0f), glm::vec4(1.0f));
    EXPECT_EQ(g.Evaluate(0.6f), glm::vec4(1.0f));
}

TEST(GradientTest, BlendsColourAndAlphaOnTheirOwnKeys) {
    Gradient g({{glm::vec3(0, 0, 1), 1.0f}, {glm::vec3(1, 0, 0), 0.0f}},  // given out of order
               {{1.0f, 0.0f}, {0.0f, 0.5f}});
    // A quarter of the way from red to blue, but halfway along the alpha keys, which end at 0.5.
    glm::vec4 q = g.Evaluate(0.25f);
    EXPECT_NEAR(q.r, 0.75f, 1e-6f);
    EXPECT_NEAR(q.g, 0.0f, 1e-6f);
    EXPECT_NEAR(q.b, 0.25f, 1e-6f);
    EXPECT_NEAR(q.a, 0.5f, 1e-6f);
    EXPECT_NEAR(g.Evaluate(0.75f).a, 0.0f, 1e-6f) << "past the last alpha key the alpha holds";
    EXPECT_NEAR(g.Evaluate(0.75f).b, 0.75f, 1e-6f);
    EXPECT_EQ(g.Evaluate(-1.0f), glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(g.Evaluate(2.0f), glm::vec4(0, 0, 1, 0));
}

TEST(GradientTest, FixedModeSteps) {
    Gradient g({{glm::vec3(1, 0, 0), 0.0f}, {glm::vec3(0, 1, 0), 0.5f}, {glm::vec3(0, 0, 1), 1.0f}}, {});
    g.mode = engine::GradientMode::Fixed;
    // Fixed mode takes the first key at or after the time: 0.3 and 0.5 give the green key at 0.5,
    // and 0.6 the blue one at 1. With no alpha keys the alpha is 1.
    EXPECT_EQ(g.Evaluate(0.3f), glm::vec4(0, 1, 0, 1));
    EXPECT_EQ(g.Evaluate(0.5f), glm::vec4(0, 1, 0, 1));
    EXPECT_EQ(g.Evaluate(0.6f), glm::vec4(0, 0, 1, 1));
}

class GradientLogTest : public testsupport::EngineTest {};

// Ten alpha keys arrive in falling order. The front key at 0.0 shows that the kept eight are not
// simply the first eight given, which would start at 0.2; the excess is reported by one warning,
// not one per key.
TEST_F(GradientLogTest, KeepsAtMostEightKeysOfAKind) {
    std::vector<engine::GradientAlphaKey> alphas;
    for (int i = 9; i >= 0; --i)
        alphas.push_back({static_cast<float>(i) / 10.0f, static_cast<float>(i) / 10.0f});
    Gradient g({}, alphas);
    EXPECT_EQ(g.alphaKeys().size(), 8u);
    EXPECT_FLOAT_EQ(g.alphaKeys().front().time, 0.0f);
    EXPECT_EQ(log().warnings().size(), 1u);
    EXPECT_NEAR(g.Evaluate(0.35f).a, 0.35f, 1e-6f);
    EXPECT_EQ(glm::vec3(g.Evaluate(0.35f)), glm::vec3(1.0f)) << "no colour keys: white";
}
