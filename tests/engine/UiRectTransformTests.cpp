/*
 * Checks the geometry of anchored rects: the canvas scale factor, the local rect and world corners
 * that follow from anchors, pivot, position and size, and the conversions between screen points
 * and rects. The expected numbers move between three spaces: canvas units for sizes and anchored
 * positions, the parent's pivot as origin for localPosition, and screen pixels for world corners
 * under an overlay canvas. Many tests read rects and corners straight after a setter, without a
 * frame in between, so those values have to be current at once; Tick is used where tweens must
 * advance or the Transform's view must catch up.
 */
#include <array>

#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/core/Math.h"
#include "engine/render/Camera.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransformUtility.h"

namespace {

using engine::Canvas;
using engine::Rect;
using engine::RectTransform;
using testsupport::UiTest;

constexpr float kEps = 1e-3f;

void ExpectNear(glm::vec2 actual, glm::vec2 expected, float eps = kEps) {
    EXPECT_NEAR(actual.x, expected.x, eps);
    EXPECT_NEAR(actual.y, expected.y, eps);
}

// The scale is (width ratio)^(1 - match) * (height ratio)^match. For a 1080 x 2400 screen the
// ratios are 1 and 1.25, so match 0 gives 1 and match 1 gives 1.25; at 540 x 960 both ratios are
// 0.5 and the match has no effect.
TEST(CanvasScale, FollowsTheMatchBetweenLogWidthAndLogHeight) {
    const glm::vec2 ref(1080, 1920);
    EXPECT_FLOAT_EQ(Canvas::ComputeScaleFactor({1080, 1920}, ref, 0.0f), 1.0f);
    EXPECT_FLOAT_EQ(Canvas::ComputeScaleFactor({540, 960}, ref, 0.5f), 0.5f);
    EXPECT_FLOAT_EQ(Canvas::ComputeScaleFactor({1080, 2400}, ref, 0.0f), 1.0f);
    EXPECT_FLOAT_EQ(Canvas::ComputeScaleFactor({1080, 2400}, ref, 1.0f), 1.25f);
    // Halfway in log space: the geometric mean of the two ratios.
    EXPECT_NEAR(Canvas::ComputeScaleFactor({2160, 1920}, ref, 0.5f), std::sqrt(2.0f), 1e-5f);
    // Degenerate sizes fall back to 1 rather than producing inf or NaN.
    EXPECT_FLOAT_EQ(Canvas::ComputeScaleFactor({0, 1920}, ref, 0.5f), 1.0f);
}

// One row of the table: the inputs set on a rect and what must come out. The pivot is the origin
// of expectedRect, so its x and y are -pivot * size; the corners also include the canvas scale.
struct AnchorCase {
    const char* name;
    int screenW, screenH;
    float match;
    glm::vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect expectedRect;             // local, canvas units
    glm::vec2 expectedBottomLeft;  // world corner 0, screen pixels
    glm::vec2 expectedTopRight;    // world corner 2, screen pixels
};

class AnchorTable : public UiTest, public ::testing::WithParamInterface<AnchorCase> {};

TEST_P(AnchorTable, RectAndCornersFollowAnchorsPivotAndScale) {
    const AnchorCase& c = GetParam();
    engine::Screen::SetSize(c.screenW, c.screenH);
    Canvas& canvas = MakeCanvas(0, c.match);
    auto& go = engine::GameObject::Create<RectTransform>("Item", &canvas.transform());
    auto& rt = *go.transformAs<RectTransform>();
    rt.SetAnchorMin(c.anchorMin);
    rt.SetAnchorMax(c.anchorMax);
    rt.SetPivot(c.pivot);
    rt.SetSizeDelta(c.sizeDelta);
    rt.SetAnchoredPosition(c.anchoredPosition);

    const Rect r = rt.rect();
    EXPECT_NEAR(r.x, c.expectedRect.x, kEps);
    EXPECT_NEAR(r.y, c.expectedRect.y, kEps);
    EXPECT_NEAR(r.width, c.expectedRect.width, kEps);
    EXPECT_NEAR(r.height, c.expectedRect.height, kEps);
    std::array<glm::vec3, 4> corners;
    rt.GetWorldCorners(corners);
    // For CentredHalfScreen the centre is 540 + 100 = 640 canvas units across; half the width back
    // is 540, and scale 0.5 makes that 270 pixels.
    ExpectNear(glm::vec2(corners[0]), c.expectedBottomLeft);
    ExpectNear(glm::vec2(corners[2]), c.expectedTopRight);
    // Corner order: bottom left, top left, top right, bottom right.
    ExpectNear(glm::vec2(corners[1]), {c.expectedBottomLeft.x, c.expectedTopRight.y});
    ExpectNear(glm::vec2(corners[3]), {c.expectedTopRight.x, c.expectedBottomLeft.y});
}

INSTANTIATE_TEST_SUITE_P(
    UiRect, AnchorTable,
    ::testing::Values(
        // Reference screen: canvas units are pixels.
        AnchorCase{"CentredAtReference",
                   1080,
                   1920,
                   0.0f,
                   {0.5f, 0.5f},
                   {0.5f, 0.5f},
                   {0.5f, 0.5f},
                   {0, 0},
                   {200, 100},
                   {-100, -50, 200, 100},
                   {440, 910},
                   {640, 1010}},
        // Half-size screen matching width: everything halves on screen, canvas units stay.
        AnchorCase{"CentredHalfScreen",
                   540,
                   960,
                   0.0f,
                   {0.5f, 0.5f},
                   {0.5f, 0.5f},
                   {0.5f, 0.5f},
                   {100, 0},
                   {200, 100},
                   {-100, -50, 200, 100},
                   {270, 455},
                   {370, 505}},
        // Stretch to the whole canvas with 10-unit margins.
        AnchorCase{"StretchWithMargins",
                   1080,
                   1920,
                   0.0f,
                   {0, 0},
                   {1, 1},
                   {0.5f, 0.5f},
                   {0, 0},
                   {-20, -20},
                   {-530, -950, 1060, 1900},
                   {10, 10},
                   {1070, 1910}},
        // A taller phone matched by width: the canvas is 1080 x 2400 units, top anchor follows.
        AnchorCase{"TopLeftOnTallPhone",
                   1080,
                   2400,
                   0.0f,
                   {0, 1},
                   {0, 1},
                   {0, 1},
                   {20, -30},
                   {300, 120},
                   {0, -120, 300, 120},
                   {20, 2250},
                   {320, 2370}},
        // The same phone matched by height: scale 1.25, the canvas is 864 x 1920 units.
        AnchorCase{"TopLeftMatchHeight",
                   1080,
                   2400,
                   1.0f,
                   {0, 1},
                   {0, 1},
                   {0, 1},
                   {20, -30},
                   {300, 120},
                   {0, -120, 300, 120},
                   {25, 2212.5f},
                   {400, 2362.5f}},
        // Bottom strip, full width, pivot at its bottom edge.
        AnchorCase{"BottomStrip",
                   1080,
                   1920,
                   0.0f,
                   {0, 0},
                   {1, 0},
                   {0.5f, 0},
                   {0, 50},
                   {0, 200},
                   {-540, 0, 1080, 200},
                   {0, 50},
                   {1080, 250}},
        // Pivot at the top right corner, anchored at the right middle.
        AnchorCase{"PivotTopRight",
                   1080,
                   1920,
                   0.0f,
                   {1, 0.5f},
                   {1, 0.5f},
                   {1, 1},
                   {-10, 0},
                   {100, 40},
                   {-100, -40, 100, 40},
                   {970, 920},
                   {1070, 960}},
        // Landscape screen with a blended match: scale sqrt(16/9 * 9/16) = 1, canvas 1920 x 1080.
        AnchorCase{"LandscapeBlend",
                   1920,
                   1080,
                   0.5f,
                   {0.25f, 0.25f},
                   {0.75f, 0.75f},
                   {0.5f, 0.5f},
                   {0, 0},
                   {0, 0},
                   {-480, -270, 960, 540},
                   {480, 270},
                   {1440, 810}}),
    [](const ::testing::TestParamInfo<AnchorCase>& p) { return std::string(p.param.name); });

TEST_F(UiTest, RootCanvasCoversTheScreenInCanvasUnits) {
    engine::Screen::SetSize(540, 960);
    Canvas& canvas = MakeCanvas(0, 0.5f);
    EXPECT_FLOAT_EQ(canvas.scaleFactor(), 0.5f);
    const Rect r = Rt(canvas).rect();
    EXPECT_FLOAT_EQ(r.width, 1080.0f);
    EXPECT_FLOAT_EQ(r.height, 1920.0f);
    std::array<glm::vec3, 4> corners;
    Rt(canvas).GetWorldCorners(corners);
    ExpectNear(glm::vec2(corners[0]), {0, 0});
    ExpectNear(glm::vec2(corners[2]), {540, 960});
}

TEST_F(UiTest, ScreenResizeReanchorsDescendantsAndKeepsAnchoredPosition) {
    Canvas& canvas = MakeCanvas();
    RectTransform& panel = MakeRect(canvas.transform(), {0, 0}, {400, 400}, "Panel");
    // The last argument places both the anchors and the pivot, here at the top right. The panel's
    // corner is at (740, 1160), and 10 in and 10 down gives (730, 1150).
    RectTransform& badge = MakeRect(panel, {-10, -10}, {50, 50}, "Badge", {1, 1});
    std::array<glm::vec3, 4> corners;
    badge.GetWorldCorners(corners);
    ExpectNear(glm::vec2(corners[2]), {730, 1150});

    engine::Screen::SetSize(2160, 3840);  // twice the reference: scale 2
    // No frame has run since the resize, so the corners have to pick up the new scale when they
    // are asked for.
    badge.GetWorldCorners(corners);
    ExpectNear(glm::vec2(corners[2]), {1460, 2300});
    ExpectNear(badge.anchoredPosition(), {-10, -10});
    // The Transform view agrees once the canvas has laid out.
    Tick();
    ExpectNear(glm::vec2(badge.position()), {1460, 2300});  // the pivot is the top right corner
}

TEST_F(UiTest, SafeAreaAnchorsKeepContentOutOfTheNotch) {
    // A 1080 x 2400 phone with a 100-pixel notch at the top.
    engine::Screen::SetSize(1080, 2400);
    engine::Screen::SetSafeArea({0, 0, 1080, 2300});
    Canvas& canvas = MakeCanvas();
    RectTransform& safe = MakeRect(canvas.transform(), {0, 0}, {0, 0}, "Safe");
    const Rect area = engine::Screen::safeArea();
    const float w = static_cast<float>(engine::Screen::width());
    const float h = static_cast<float>(engine::Screen::height());
    // Anchors are fractions of the parent, so the pixel area is divided by the screen size: the
    // upper anchor becomes 2300 / 2400. This works because the root canvas covers the whole
    // screen, whatever its scale.
    safe.SetAnchorMin({area.x / w, area.y / h});
    safe.SetAnchorMax({area.xMax() / w, area.yMax() / h});
    safe.SetPivot({0.5f, 0.5f});
    safe.SetSizeDelta({0, 0});
    safe.SetAnchoredPosition({0, 0});
    EXPECT_FLOAT_EQ(safe.anchorMax().y, 2300.0f / 2400.0f);
    RectTransform& topBar = MakeRect(safe, {0, 0}, {1080, 150}, "TopBar", {0.5f, 1.0f});
    std::array<glm::vec3, 4> corners;
    topBar.GetWorldCorners(corners);
    EXPECT_NEAR(corners[1].y, 2300, kEps);
    EXPECT_NEAR(corners[0].y, 2150, kEps);
}

TEST_F(UiTest, OffsetsAreTheCornersRelativeToTheAnchorBox) {
    Canvas& canvas = MakeCanvas();
    RectTransform& rt = MakeRect(canvas.transform(), {0, 0}, {100, 100});
    rt.SetAnchorMin({0, 0});
    rt.SetAnchorMax({1, 1});
    // offsetMin is the lower left corner measured from the anchor box's lower left, offsetMax the
    // upper right from its upper right, so insets there are negative. Here the box is the canvas,
    // giving corners (10, 20) and (1080 - 30, 1920 - 40).
    rt.SetOffsetMin({10, 20});
    rt.SetOffsetMax({-30, -40});
    ExpectNear(rt.offsetMin(), {10, 20});
    ExpectNear(rt.offsetMax(), {-30, -40});
    const Rect r = rt.rect();
    EXPECT_NEAR(r.width, 1080 - 40, kEps);
    EXPECT_NEAR(r.height, 1920 - 60, kEps);
    std::array<glm::vec3, 4> corners;
    rt.GetWorldCorners(corners);
    ExpectNear(glm::vec2(corners[0]), {10, 20});
    ExpectNear(glm::vec2(corners[2]), {1050, 1880});
}

TEST_F(UiTest, SizeWithCurrentAnchorsAndInsetFromEdges) {
    Canvas& canvas = MakeCanvas();
    RectTransform& rt = MakeRect(canvas.transform(), {0, 0}, {100, 100});
    rt.SetAnchorMin({0.25f, 0.5f});
    rt.SetAnchorMax({0.75f, 0.5f});
    // The anchors span half the canvas width, 540 units, so a width of 300 is stored as a
    // sizeDelta of 300 - 540 = -240.
    rt.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 300);
    EXPECT_NEAR(rt.rect().width, 300, kEps);
    EXPECT_NEAR(rt.sizeDelta().x, 300 - 540, kEps);

    // The inset is measured from the parent's edge, not from the anchors, which were set at mid
    // height: the top is 15 below 1920 and the bottom another 80 lower, at 1825.
    rt.SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 15, 80);
    std::array<glm::vec3, 4> corners;
    rt.GetWorldCorners(corners);
    EXPECT_NEAR(corners[1].y, 1920 - 15, kEps);
    EXPECT_NEAR(corners[0].y, 1920 - 95, kEps);
    rt.SetInsetAndSizeFromParentEdge(RectTransform::Edge::Right, 5, 60);
    rt.GetWorldCorners(corners);
    EXPECT_NEAR(corners[2].x, 1075, kEps);
    EXPECT_NEAR(corners[0].x, 1015, kEps);
}

TEST_F(UiTest, LocalPositionWrittenDirectlyBecomesTheAnchoredPosition) {
    Canvas& canvas = MakeCanvas();
    RectTransform& rt = MakeRect(canvas.transform(), {0, 0}, {100, 100}, "Moved", {0, 0});
    // The anchor reference is the bottom left corner of the canvas: (-540, -960) from its pivot.
    EXPECT_NEAR(rt.localPosition().x, -540, kEps);
    // A tween writes localPosition; the rect reads it back as anchoredPosition.
    rt.SetLocalPosition({-440, -900, 5});
    ExpectNear(rt.anchoredPosition(), {100, 60});
    EXPECT_FLOAT_EQ(rt.localPosition().z, 5.0f);
    // A world move (SetPosition) too.
    rt.SetPosition({300, 400, 0});
    ExpectNear(rt.anchoredPosition(), {300, 400});
    // And a later anchored position wins over the last direct write.
    rt.SetAnchoredPosition({7, 8});
    ExpectNear(glm::vec2(rt.position()), {7, 8});
    // Scale is the Transform's: corners grow around the pivot.
    rt.SetLocalScale({2, 2, 1});
    std::array<glm::vec3, 4> corners;
    rt.GetWorldCorners(corners);
    ExpectNear(glm::vec2(corners[2]), {207, 208});
}

TEST_F(UiTest, TransformTweensMoveUiRects) {
    Canvas& canvas = MakeCanvas();
    RectTransform& panel = MakeRect(canvas.transform(), {0, 0}, {400, 400}, "Panel", {0.5f, 1.0f});
    const glm::vec3 start = panel.localPosition();
    // Slide in from 1000 units above, as a panel's appear effect does.
    panel.SetLocalPosition(start + glm::vec3(0, 1000, 0));
    engine::TweenLocalPosition(panel, start, 0.5f);
    engine::TweenScale(panel, 2.0f, 0.5f);
    // Checked part-way, a few frames in: the panel must still be above its end position, so the
    // frames run here must stay short of the 0.5 second duration.
    Tick(3);
    EXPECT_GT(panel.anchoredPosition().y, 0.0f);  // on its way down
    Tick(40);
    ExpectNear(panel.anchoredPosition(), {0, 0});
    std::array<glm::vec3, 4> corners;
    panel.GetWorldCorners(corners);
    ExpectNear(glm::vec2(corners[1]), {540 - 400, 1920});  // scaled about its top-centre pivot
    // Tweening the anchored position itself, through getter and setter.
    engine::Tweens::To([&] { return panel.anchoredPosition(); },
                       [&](glm::vec2 p) { panel.SetAnchoredPosition(p); }, glm::vec2(0, -100), 0.2f);
    // The getter and setter capture panel by reference and run during these frames, so the rect
    // must outlive the tween.
    Tick(20);
    ExpectNear(panel.anchoredPosition(), {0, -100});
    ExpectNear(glm::vec2(panel.position()), {540, 1820});
}

TEST_F(UiTest, ReparentingKeepsWorldPoseOrAnchoredPositionAsAsked) {
    Canvas& canvas = MakeCanvas();
    RectTransform& left = MakeRect(canvas.transform(), {-200, 0}, {300, 300}, "Left");
    RectTransform& right = MakeRect(canvas.transform(), {200, 0}, {300, 300}, "Right");
    RectTransform& item = MakeRect(left, {10, 20}, {50, 50}, "Item");
    const glm::vec3 before = item.position();

    item.SetParent(&right, true);
    ExpectNear(glm::vec2(item.position()), glm::vec2(before));
    // The parents' centres are at x 340 and 740, 400 apart, so keeping the world position takes
    // 400 off the anchored x: 10 - 400 = -390.
    ExpectNear(item.anchoredPosition(), {10 - 400, 20});

    // With false the anchored numbers are kept and the item moves instead: under the left panel,
    // -390 now puts it at 340 - 390 = -50.
    item.SetParent(&left, false);
    ExpectNear(item.anchoredPosition(), {10 - 400, 20});
    ExpectNear(glm::vec2(item.position()), {540 - 200 + 10 - 400, 960 + 20});
}

TEST_F(UiTest, ParentSizeChangeMovesStretchedChildren) {
    Canvas& canvas = MakeCanvas();
    RectTransform& panel = MakeRect(canvas.transform(), {0, 0}, {200, 200}, "Panel");
    RectTransform& fill =
        *engine::GameObject::Create<RectTransform>("Fill", &panel).transformAs<RectTransform>();
    fill.SetAnchorMin({0, 0});
    fill.SetAnchorMax({0.5f, 1});
    fill.SetSizeDelta({0, 0});
    EXPECT_NEAR(fill.rect().width, 100, kEps);
    panel.SetSizeDelta({400, 200});
    EXPECT_NEAR(fill.rect().width, 200, kEps);
    std::array<glm::vec3, 4> corners;
    fill.GetWorldCorners(corners);
    ExpectNear(glm::vec2(corners[0]), {340, 860});
}

TEST_F(UiTest, ScreenPointToLocalPointAndContainment) {
    Canvas& canvas = MakeCanvas();
    RectTransform& rt = MakeRect(canvas.transform(), {100, 100}, {200, 100});
    glm::vec2 local;
    ASSERT_TRUE(
        engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(rt, {640, 1060}, nullptr, local));
    ExpectNear(local, {0, 0});
    // The rect spans 540 to 740 by 1010 to 1110; the probes lie one pixel to either side of its
    // edges, so rounding on the edge itself cannot decide the result.
    EXPECT_TRUE(engine::RectTransformUtility::RectangleContainsScreenPoint(rt, {739, 1109}));
    EXPECT_FALSE(engine::RectTransformUtility::RectangleContainsScreenPoint(rt, {741, 1060}));
    EXPECT_FALSE(engine::RectTransformUtility::RectangleContainsScreenPoint(rt, {640, 1111}));

    // Rotated a quarter turn, the long side stands upright.
    rt.SetLocalEulerAngles({0, 0, 90});
    // The sides have swapped: 590 to 690 across and 960 to 1160 up, so (640, 1155) comes in and
    // (735, 1060) drops out.
    EXPECT_TRUE(engine::RectTransformUtility::RectangleContainsScreenPoint(rt, {640, 1155}));
    EXPECT_FALSE(engine::RectTransformUtility::RectangleContainsScreenPoint(rt, {735, 1060}));
    ASSERT_TRUE(
        engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(rt, {640, 1160}, nullptr, local));
    // 100 is half the long side, and abs accepts either end of it, so the check does not depend on
    // the direction of the turn.
    EXPECT_NEAR(std::abs(local.x), 100, 1e-2f);
    EXPECT_NEAR(local.y, 0, 1e-2f);

    // Under an overlay canvas world positions are screen positions.
    ExpectNear(engine::RectTransformUtility::WorldToScreenPoint(nullptr, rt.position()), {640, 1060});
}

TEST_F(UiTest, ConversionsThroughACameraAgreeWithTheOverlay) {
    Canvas& canvas = MakeCanvas();
    RectTransform& rt = MakeRect(canvas.transform(), {100, 50}, {200, 100});
    // An orthographic camera that sees world space as the overlay does: one unit per pixel.
    auto& eye = engine::GameObject::Create("Camera");
    eye.transform().SetPosition({540, 960, -100});
    auto& camera = eye.AddComponent<engine::Camera>();
    camera.orthographic = true;
    // This is half the visible height: 960 each way from the camera's y of 960 covers 0 to 1920,
    // which on a 1920-pixel screen makes one unit one pixel.
    camera.orthographicSize = 960;
    // The rect's centre, another point inside it and one well outside, so containment is compared
    // for both answers.
    for (glm::vec2 p : {glm::vec2(640, 1010), glm::vec2(700, 1000), glm::vec2(10, 20)}) {
        glm::vec2 viaCamera, viaOverlay;
        ASSERT_TRUE(
            engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(rt, p, &camera, viaCamera));
        ASSERT_TRUE(
            engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(rt, p, nullptr, viaOverlay));
        ExpectNear(viaCamera, viaOverlay, 1e-2f);
        EXPECT_EQ(engine::RectTransformUtility::RectangleContainsScreenPoint(rt, p, &camera),
                  engine::RectTransformUtility::RectangleContainsScreenPoint(rt, p, nullptr));
    }
    ExpectNear(engine::RectTransformUtility::WorldToScreenPoint(&camera, {700, 1000, 0}), {700, 1000}, 1e-2f);
    // A perspective camera projects like the camera does.
    camera.orthographic = false;
    // The point is 600 units in front of the camera and off its axis, where the projection depends
    // on depth. The expected value is the camera's own projection, so the field of view does not
    // matter here.
    const glm::vec3 world(600, 900, 500);
    ExpectNear(engine::RectTransformUtility::WorldToScreenPoint(&camera, world),
               glm::vec2(camera.WorldToScreenPoint(world)));
    // A rect behind the camera is not under any screen point.
    eye.transform().SetPosition({540, 960, 100});
    glm::vec2 local;
    // The camera looks along +z from z = 100, away from the rect at z = 0, so the rect's plane
    // lies behind the eye and the conversion has to report failure.
    EXPECT_FALSE(
        engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(rt, {640, 1010}, &camera, local));
}

}  // namespace
