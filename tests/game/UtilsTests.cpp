/*
 * Exercises small helpers: colours to hex text, lists to JSON, vector comparison, a Bezier curve,
 * safe-area fitting and the coroutine runner's shared instance. The first four are plain calls
 * with expected values, while the last two need the engine fixture, as their components act on
 * being added, enabled or destroyed. The safe-area tests share one made-up screen with an inset at
 * the top.
 */
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/Tutorial/TutorialType.h"
#include "game/Utils/CoroutineExecutor.h"
#include "game/Utils/EnumExtentions.h"
#include "game/Utils/JUtils.h"
#include "game/Utils/MathUtils.h"
#include "game/Utils/SafeAreaHelper.h"
#include "game/Utils/SimpleVector2.h"
#include "game/Utils/SimpleVector2Int.h"
#include "support/EngineTest.h"

namespace {

TEST(ToHexTest, ChannelsRoundHalfToEvenInSinglePrecision) {
    struct Case {
        glm::vec4 color;
        const char* hex;
    };
    // 0.5 * 255 is 127.5 and goes up to 128 (80), while 0.3 * 255 is 76.5 and goes down to 76
    // (4C): ties go to the even number. In double precision 0.3f would land just above the tie and
    // give 4D. Alpha is not written.
    const Case cases[] = {
        {{1.0f, 0.5f, 0.0f, 1.0f}, "#FF8000"},
        {{0.5f, 0.5f, 0.5f, 0.0f}, "#808080"},
        {{0.1f, 0.2f, 0.3f, 1.0f}, "#1A334C"},
        {{0.0f, 0.0f, 0.0f, 1.0f}, "#000000"},
        {{1.0f, 1.0f, 1.0f, 0.3f}, "#FFFFFF"},
    };
    for (const Case& c : cases) EXPECT_EQ(game::EnumExtentions::ToHex(c.color), c.hex);
}

TEST(JUtilsTest, EnumerationsBecomeTheirNumbersInOrder) {
    const std::vector<game::TutorialType> done{game::TutorialType::LevelUpBooster, game::TutorialType::Main};
    EXPECT_EQ(game::JUtils::ToJArray(done).dump(), "[1,0]");
    EXPECT_EQ(game::JUtils::ToJArray(std::vector<game::TutorialType>{}).dump(), "[]");
    const std::vector<int> counts{3, 4};
    auto objects = game::JUtils::ToJArray(counts, [](int n) { return nlohmann::ordered_json{{"n", n}}; });
    EXPECT_EQ(objects.dump(), R"([{"n":3},{"n":4}])");
}

TEST(SimpleValuesTest, FloatVectorsCompareWithARelativeToleranceAndIntVectorsExactly) {
    // The two values differ as floats, but by about one part in ten million. The pair below
    // differs by one in a thousand, which is too much.
    EXPECT_EQ((game::SimpleVector2{1000.0f, 1.0f}), (game::SimpleVector2{1000.0001f, 1.0f}));
    EXPECT_NE((game::SimpleVector2{1.0f, 1.0f}), (game::SimpleVector2{1.001f, 1.0f}));
    // Zero has no size to scale a tolerance by, so this pair needs its own check.
    EXPECT_EQ((game::SimpleVector2{0.0f, 0.0f}), (game::SimpleVector2{0.0f, 0.0f}));
    EXPECT_NE((game::SimpleVector2Int{1, 2}), (game::SimpleVector2Int{1, 3}));
}

TEST(MathUtilsTest, BezierRunsFromStartToFinish) {
    const glm::vec3 a{0, 0, 0}, b{0, 10, 0}, c{10, 10, 0}, d{10, 0, 0};
    EXPECT_EQ(game::MathUtils::CalculateBezierPoint(0, 4, a, b, c, d), a);
    EXPECT_EQ(game::MathUtils::CalculateBezierPoint(4, 4, a, b, c, d), d);
    // Step 2 of 4 is t = 0.5, with weights 1/8, 3/8, 3/8, 1/8: x = 3.75 + 1.25 = 5 and y = 3.75 +
    // 3.75 = 7.5.
    EXPECT_EQ(game::MathUtils::CalculateBezierPoint(2, 4, a, b, c, d), glm::vec3(5.0f, 7.5f, 0.0f));
}

class SafeAreaTest : public testsupport::EngineTest {
protected:
    SafeAreaTest() {
        engine::Screen::SetSize(1080, 2400);
        // A 100-pixel notch at the top.
        engine::Screen::SetSafeArea({0.0f, 0.0f, 1080.0f, 2300.0f});
        auto& canvas = engine::GameObject::Create<engine::RectTransform>("Canvas");
        canvas.AddComponent<engine::Canvas>();
        canvasTransform = &canvas.transform();
    }
    engine::RectTransform& MakeRect() {
        auto& go = engine::GameObject::Create<engine::RectTransform>("Safe", canvasTransform);
        auto& rect = *go.transformAs<engine::RectTransform>();
        rect.SetAnchorMin({0, 0});
        rect.SetAnchorMax({1, 1});
        rect.SetSizeDelta({0, 0});
        return rect;
    }
    engine::Transform* canvasTransform = nullptr;
};

TEST_F(SafeAreaTest, AnchorsFitTheNotchUnlessTheAxisIsIgnored) {
    auto& rect = MakeRect();
    auto& helper = rect.gameObject().AddComponent<game::SafeAreaHelper>();
    EXPECT_FLOAT_EQ(rect.anchorMax().y, 2300.0f / 2400.0f);
    EXPECT_FLOAT_EQ(rect.anchorMax().x, 1.0f);
    EXPECT_EQ(helper.lastSafeArea, (engine::Rect{0, 0, 1080, 2300}));

    auto& ignored = MakeRect();
    auto& second = ignored.gameObject().AddComponent<game::SafeAreaHelper>();
    second.constraintY = true;
    // Adding the helper has already fitted this rect. Clearing the stored area makes Refresh work
    // again, since an unchanged area is skipped, and the anchor goes back to 1.
    second.lastSafeArea = {};
    second.Refresh();
    EXPECT_FLOAT_EQ(ignored.anchorMax().y, 1.0f);
}

TEST_F(SafeAreaTest, TheSameAreaAgainChangesNothing) {
    auto& rect = MakeRect();
    auto& helper = rect.gameObject().AddComponent<game::SafeAreaHelper>();
    rect.SetAnchorMax({0.5f, 0.5f});
    helper.Refresh();
    EXPECT_EQ(rect.anchorMax(), glm::vec2(0.5f, 0.5f));
}

TEST_F(SafeAreaTest, OffsetsOnlyGrowInwards) {
    auto& rect = MakeRect();
    // The object is inactive while the helper is added, so useAnchors is off before the helper
    // first acts. On an active object the anchors would already have been changed.
    rect.gameObject().SetActive(false);
    auto& helper = rect.gameObject().AddComponent<game::SafeAreaHelper>();
    helper.useAnchors = false;
    rect.gameObject().SetActive(true);
    // The canvas is the 1080 x 2400 screen (scale 1): the top edge moves down by the notch.
    EXPECT_NEAR(rect.offsetMax().y, -100.0f, 1e-3f);
    EXPECT_NEAR(rect.rect().height, 2300.0f, 1e-3f);
    EXPECT_FLOAT_EQ(rect.offsetMin().y, 0.0f);
    EXPECT_EQ(rect.anchorMax(), glm::vec2(1.0f, 1.0f));
}

TEST_F(SafeAreaTest, TheRunnerInstanceIsTheLastOneCreated) {
    auto& a = engine::GameObject::Create("A").AddComponent<game::CoroutineExecutor>();
    EXPECT_EQ(game::CoroutineExecutor::Instance, &a);
    auto& b = engine::GameObject::Create("B").AddComponent<game::CoroutineExecutor>();
    EXPECT_EQ(game::CoroutineExecutor::Instance, &b);
    // A is still alive, yet the instance becomes null: destroying the latest runner does not hand
    // the role back to an earlier one.
    engine::Destroy(b.gameObject());
    Tick();
    EXPECT_EQ(game::CoroutineExecutor::Instance, nullptr);
}

}  // namespace
