/*
 * Checks where vertical and horizontal layout groups put their children and what sizes they give
 * them. Each test builds a small hierarchy under a 300 x 300 panel, sets the group's switches, and
 * runs a layout pass, with Tick or LayoutNow, before it reads edges and sizes from the rects.
 * Expected positions are screen pixels measured from the panel's left edge at 390 and downwards
 * from its top edge at 1110, since y grows upwards. Switches a test leaves alone rely on the
 * group's defaults, so a changed default shifts the expected numbers.
 */
#include <array>
#include <vector>

#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace {

using engine::HorizontalLayoutGroup;
using engine::LayoutElement;
using engine::RectTransform;
using engine::TextAnchor;
using engine::VerticalLayoutGroup;
using testsupport::UiTest;

constexpr float kEps = 1e-3f;

// Left and top edges of a rect in screen pixels (the canvas is at reference size: 1 unit = 1 px).
glm::vec2 LeftTop(const RectTransform& rt) {
    std::array<glm::vec3, 4> c;
    rt.GetWorldCorners(c);
    return {c[1].x, c[1].y};
}

glm::vec2 Size(const RectTransform& rt) {
    return {rt.rect().width, rt.rect().height};
}

class UiLayoutTest : public UiTest {
protected:
    UiLayoutTest() : canvas_(MakeCanvas()) {}

    // A 300 x 300 panel centred on the screen: left edge 390, top edge 1110.
    RectTransform& Panel() { return MakeRect(canvas_.transform(), {0, 0}, {300, 300}, "Panel"); }

    static RectTransform& Child(RectTransform& parent, glm::vec2 size, const char* name = "Child") {
        return MakeRect(parent, {0, 0}, size, name);
    }

    // The returned reference lets a caller chain further settings such as SetMinWidth. With the
    // flexible values left at -1 the element claims no share of surplus space, which the fixed
    // child in SurplusGoesToFlexibleChildrenOnly relies on.
    static LayoutElement& Element(RectTransform& rt, float preferredWidth, float preferredHeight,
                                  float flexibleWidth = -1, float flexibleHeight = -1) {
        auto& e = rt.gameObject().AddComponent<LayoutElement>();
        e.SetPreferredWidth(preferredWidth);
        e.SetPreferredHeight(preferredHeight);
        e.SetFlexibleWidth(flexibleWidth);
        e.SetFlexibleHeight(flexibleHeight);
        return e;
    }

    engine::Canvas& canvas_;
};

// h and v are the fractions of the free space that go before the children, so one table serves
// both the column and the row tests.
struct AlignmentCase {
    TextAnchor alignment;
    float h;  // 0 left, 0.5 centre, 1 right
    float v;  // 0 upper, 0.5 middle, 1 lower
};

class VerticalAlignment : public UiLayoutTest, public ::testing::WithParamInterface<AlignmentCase> {};

TEST_P(VerticalAlignment, PlacesTheColumnInsidePaddingBySpacing) {
    const AlignmentCase& c = GetParam();
    RectTransform& panel = Panel();
    auto& group = panel.gameObject().AddComponent<VerticalLayoutGroup>();
    // The order is left, right, top, bottom: 10 + 20 = 30 across and 30 + 40 = 70 down.
    group.padding = {10, 20, 30, 40};
    group.spacing = 5;
    group.childAlignment = c.alignment;
    // With control and forced expansion off the children keep their own sizes and stay packed
    // together, so the alignment decides where the free space goes.
    group.childControlWidth = group.childControlHeight = false;
    group.childForceExpandWidth = group.childForceExpandHeight = false;
    RectTransform& a = Child(panel, {100, 50}, "A");
    RectTransform& b = Child(panel, {60, 30}, "B");
    Tick();

    // Column height 50 + 5 + 30 plus padding 70 leaves 145 to distribute by alignment; each
    // child is aligned across within the 270 units between left and right padding.
    const float top = 1110 - (30 + 145 * c.v);
    // A is 100 wide, so 270 - 100 = 170 is free across; B is 60 wide, so 210 is. At MiddleCenter,
    // A starts at 390 + 10 + 85 = 485 and B at 505.
    EXPECT_NEAR(LeftTop(a).x, 390 + 10 + 170 * c.h, kEps);
    EXPECT_NEAR(LeftTop(a).y, top, kEps);
    EXPECT_NEAR(LeftTop(b).x, 390 + 10 + 210 * c.h, kEps);
    EXPECT_NEAR(LeftTop(b).y, top - 55, kEps);
    EXPECT_NEAR(Size(a).x, 100, kEps);
    EXPECT_NEAR(Size(b).y, 30, kEps);
    // The preferred size counts padding and spacing: 50 + 5 + 30 + 70 = 155 along the column, and
    // the widest child plus padding, 100 + 30 = 130, across it.
    EXPECT_NEAR(group.preferredHeight(), 155, kEps);
    EXPECT_NEAR(group.preferredWidth(), 130, kEps);
}

class HorizontalAlignment : public UiLayoutTest, public ::testing::WithParamInterface<AlignmentCase> {};

TEST_P(HorizontalAlignment, PlacesTheRowInsidePaddingBySpacing) {
    const AlignmentCase& c = GetParam();
    RectTransform& panel = Panel();
    auto& group = panel.gameObject().AddComponent<HorizontalLayoutGroup>();
    group.padding = {10, 20, 30, 40};
    group.spacing = 8;
    group.childAlignment = c.alignment;
    group.childControlWidth = group.childControlHeight = false;
    group.childForceExpandWidth = group.childForceExpandHeight = false;
    RectTransform& a = Child(panel, {100, 50}, "A");
    RectTransform& b = Child(panel, {60, 30}, "B");
    Tick();

    // Row width 100 + 8 + 60 plus padding 30 leaves 102; the inner height is 230.
    const float left = 390 + 10 + 102 * c.h;
    EXPECT_NEAR(LeftTop(a).x, left, kEps);
    EXPECT_NEAR(LeftTop(b).x, left + 108, kEps);
    // Across the row each child is aligned by itself: 230 - 50 = 180 is free for A and 230 - 30 =
    // 200 for B, so their tops differ unless the alignment is upper.
    EXPECT_NEAR(LeftTop(a).y, 1110 - (30 + 180 * c.v), kEps);
    EXPECT_NEAR(LeftTop(b).y, 1110 - (30 + 200 * c.v), kEps);
}

constexpr AlignmentCase kNine[] = {
    {TextAnchor::UpperLeft, 0, 0},          {TextAnchor::UpperCenter, 0.5f, 0},
    {TextAnchor::UpperRight, 1, 0},         {TextAnchor::MiddleLeft, 0, 0.5f},
    {TextAnchor::MiddleCenter, 0.5f, 0.5f}, {TextAnchor::MiddleRight, 1, 0.5f},
    {TextAnchor::LowerLeft, 0, 1},          {TextAnchor::LowerCenter, 0.5f, 1},
    {TextAnchor::LowerRight, 1, 1},
};
// The enum's text becomes part of the test name, so it must be unique within the suite and hold no
// spaces.
auto AlignmentName = [](const ::testing::TestParamInfo<AlignmentCase>& p) {
    return std::string(engine::ToString(p.param.alignment));
};
INSTANTIATE_TEST_SUITE_P(UiLayout, VerticalAlignment, ::testing::ValuesIn(kNine), AlignmentName);
INSTANTIATE_TEST_SUITE_P(UiLayout, HorizontalAlignment, ::testing::ValuesIn(kNine), AlignmentName);

TEST_F(UiLayoutTest, ForceExpandSharesTheRowAndControlledHeightFillsIt) {
    RectTransform& panel = Panel();
    auto& group = panel.gameObject().AddComponent<HorizontalLayoutGroup>();
    group.padding = {10, 20, 5, 15};
    group.spacing = 6;
    std::vector<RectTransform*> children;
    for (int i = 0; i < 3; ++i) children.push_back(&Child(panel, {33, 33}));
    Tick();
    // (300 - 30 - 12) / 3 = 86 each.
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(LeftTop(*children[i]).x, 390 + 10 + 92.0f * static_cast<float>(i), kEps) << i;
        EXPECT_NEAR(Size(*children[i]).x, 86, kEps) << i;
        // The height is the panel's less the top and bottom padding, 300 - 5 - 15 = 280; the
        // children's own 33 x 33 is overwritten.
        EXPECT_NEAR(Size(*children[i]).y, 280, kEps) << i;
        EXPECT_NEAR(LeftTop(*children[i]).y, 1110 - 5, kEps) << i;
    }
}

TEST_F(UiLayoutTest, SurplusGoesToFlexibleChildrenOnly) {
    RectTransform& panel = Panel();
    auto& group = panel.gameObject().AddComponent<HorizontalLayoutGroup>();
    group.childForceExpandWidth = false;
    RectTransform& fixed = Child(panel, {1, 1});
    RectTransform& flexible = Child(panel, {1, 1});
    Element(fixed, 50, 20);
    Element(flexible, 100, 20, 1);
    Tick();
    EXPECT_NEAR(Size(fixed).x, 50, kEps);
    // The preferred widths take 50 + 100 = 150 of the 300, and the remaining 150 goes to the child
    // with flexible width 1: 100 + 150 = 250.
    EXPECT_NEAR(Size(flexible).x, 250, kEps);
    EXPECT_NEAR(LeftTop(flexible).x, 440, kEps);
}

TEST_F(UiLayoutTest, TightSpaceInterpolatesBetweenMinAndPreferred) {
    RectTransform& panel = Panel();
    auto& group = panel.gameObject().AddComponent<HorizontalLayoutGroup>();
    group.childForceExpandWidth = false;
    RectTransform& a = Child(panel, {1, 1});
    RectTransform& b = Child(panel, {1, 1});
    Element(a, 200, 10).SetMinWidth(100);
    Element(b, 200, 10).SetMinWidth(100);
    Tick();
    // Min total 200, preferred 400, available 300: halfway.
    EXPECT_NEAR(Size(a).x, 150, kEps);
    EXPECT_NEAR(Size(b).x, 150, kEps);
    EXPECT_NEAR(LeftTop(b).x, 540, kEps);
}

TEST_F(UiLayoutTest, ReverseArrangementAndSkippedChildren) {
    RectTransform& panel = Panel();
    auto& group = panel.gameObject().AddComponent<VerticalLayoutGroup>();
    group.childControlWidth = group.childControlHeight = false;
    group.childForceExpandHeight = false;
    group.reverseArrangement = true;
    RectTransform& first = Child(panel, {10, 40}, "First");
    // Either 500-unit child would push the others far out of place if the group counted it, so the
    // checks on First and Last also show that both are skipped.
    RectTransform& hidden = Child(panel, {10, 500}, "Hidden");
    hidden.gameObject().SetActive(false);
    RectTransform& ignored = Child(panel, {10, 500}, "Ignored");
    ignored.gameObject().AddComponent<LayoutElement>().ignoreLayout = true;
    RectTransform& last = Child(panel, {10, 60}, "Last");
    Tick();
    EXPECT_NEAR(LeftTop(last).y, 1110, kEps);
    EXPECT_NEAR(LeftTop(first).y, 1110 - 60, kEps);
    // The ignored child keeps the place its own anchors give it.
    EXPECT_NEAR(LeftTop(ignored).y, 960 + 250, kEps);
}

TEST_F(UiLayoutTest, NestedGroupsAddUpPreferredSizes) {
    RectTransform& panel = Panel();
    auto& column = panel.gameObject().AddComponent<VerticalLayoutGroup>();
    column.childForceExpandHeight = false;
    column.spacing = 10;
    RectTransform& row = Child(panel, {1, 1}, "Row");
    auto& rowGroup = row.gameObject().AddComponent<HorizontalLayoutGroup>();
    rowGroup.padding = {0, 0, 4, 6};
    rowGroup.childForceExpandWidth = false;
    // Force-expanded cells would make the row itself flexible and take the column's surplus.
    rowGroup.childForceExpandHeight = false;
    RectTransform& cell = Child(row, {1, 1}, "Cell");
    Element(cell, 40, 30);
    RectTransform& below = Child(panel, {1, 1}, "Below");
    Element(below, 10, 25);
    Tick();
    // The row is as tall as its cell plus its padding: 30 + 10.
    EXPECT_NEAR(Size(row).y, 40, kEps);
    EXPECT_NEAR(Size(row).x, 300, kEps);
    EXPECT_NEAR(LeftTop(cell).y, 1110 - 4, kEps);
    // The row's 40 plus spacing 10 puts the next child 50 below the top; its own 25 makes the
    // column's preferred height 75.
    EXPECT_NEAR(LeftTop(below).y, 1110 - 50, kEps);
    EXPECT_NEAR(column.preferredHeight(), 75, kEps);

    // Now the row counts as flexible, so it takes the whole surplus of 300 - 75 = 225 and grows to
    // 265; the child below starts 265 + 10 = 275 down.
    rowGroup.childForceExpandHeight = true;
    Tick();
    EXPECT_NEAR(Size(row).y, 40 + 225, kEps);
    EXPECT_NEAR(LeftTop(below).y, 1110 - 275, kEps);
}

TEST_F(UiLayoutTest, TextChildrenTakeTheirPreferredWidth) {
    RectTransform& panel = Panel();
    auto& row = panel.gameObject().AddComponent<HorizontalLayoutGroup>();
    row.childForceExpandWidth = false;
    RectTransform& shortLabel = Child(panel, {1, 1}, "Short");
    RectTransform& longLabel = Child(panel, {1, 1}, "Long");
    auto& a = shortLabel.gameObject().AddComponent<engine::Text>();
    a.text = "Hi";
    a.fontSize = 20;
    auto& b = longLabel.gameObject().AddComponent<engine::Text>();
    b.text = "Hello there";
    b.fontSize = 20;
    Tick();
    // The expected widths come from the text components themselves, as they depend on the font's
    // glyphs; a fixed number would tie the test to one font.
    EXPECT_NEAR(Size(shortLabel).x, a.preferredWidth(), kEps);
    EXPECT_NEAR(Size(longLabel).x, b.preferredWidth(), kEps);
    EXPECT_GT(Size(longLabel).x, Size(shortLabel).x);
    EXPECT_NEAR(LeftTop(longLabel).x, 390 + a.preferredWidth(), kEps);
}

TEST_F(UiLayoutTest, LayoutNowPlacesWithoutAFrame) {
    RectTransform& panel = Panel();
    auto& group = panel.gameObject().AddComponent<VerticalLayoutGroup>();
    group.childForceExpandHeight = false;
    group.childControlHeight = false;
    RectTransform& a = Child(panel, {10, 40});
    RectTransform& b = Child(panel, {10, 40});
    // No Tick has run yet, so this call alone has to place the children: with no spacing the tops
    // are 40 apart, at 1110 and 1070.
    group.LayoutNow();
    EXPECT_NEAR(LeftTop(a).y, 1110, kEps);
    EXPECT_NEAR(LeftTop(b).y, 1070, kEps);
    // A new child is placed on the next layout pass.
    RectTransform& c = Child(panel, {10, 40});
    Tick();
    EXPECT_NEAR(LeftTop(c).y, 1030, kEps);
}

}  // namespace
