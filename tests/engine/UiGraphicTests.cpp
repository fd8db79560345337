/*
 * Checks what the UI hands to a renderer: which images are collected, in what order, with which
 * screen corners, and which triangles an image builds. The shared fixture makes one canvas;
 * Collect brings the canvases up to date and gathers the draws, and Mesh picks one image's draw
 * out of them and has it build its vertices. Measure reduces those triangles to an area and a
 * centroid in uv space, so the fill tests can state the covered part without depending on how it
 * is cut into triangles. Pixel numbers assume a 1080 x 1920 screen at scale 1.
 */
#include <array>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/ui/CanvasSystem.h"

namespace {

using engine::Canvas;
using engine::GraphicDraw;
using engine::Image;
using engine::UiVertex;
using testsupport::UiTest;

// Area and centroid of triangles, in uv space.
struct Coverage {
    float area = 0;
    glm::vec2 centroid{0};
};

Coverage Measure(const std::vector<UiVertex>& v) {
    Coverage c;
    glm::vec2 weighted(0);
    for (size_t i = 0; i + 2 < v.size(); i += 3) {
        const glm::vec2 a = v[i].uv, b = v[i + 1].uv, d = v[i + 2].uv;
        // Half the cross product of two edges, made positive so that winding does not matter. For
        // the uv corners (0,0), (1,0), (1,1) it is |1*1 - 1*0| / 2 = 0.5, so the two halves of a
        // full quad add up to 1.
        const float area = std::abs((b.x - a.x) * (d.y - a.y) - (d.x - a.x) * (b.y - a.y)) * 0.5f;
        c.area += area;
        weighted += area * (a + b + d) / 3.0f;
    }
    // An empty or fully degenerate mesh keeps the centroid at zero instead of dividing by zero.
    if (c.area > 0) c.centroid = weighted / c.area;
    return c;
}

class UiGraphicTest : public UiTest {
protected:
    UiGraphicTest() : canvas_(MakeCanvas()) {}

    std::vector<GraphicDraw> Collect() {
        Canvas::ForceUpdateCanvases();
        std::vector<GraphicDraw> out;
        canvas_.CollectGraphics(out);
        return out;
    }

    // A missing image records a failure and returns no vertices, so the calling test carries on to
    // its own checks with an empty mesh.
    std::vector<UiVertex> Mesh(const Image& image) {
        for (const auto& d : Collect()) {
            if (d.graphic == &image) {
                std::vector<UiVertex> v;
                image.PopulateMesh(d, v);
                return v;
            }
        }
        ADD_FAILURE() << "image not drawn";
        return {};
    }

    Canvas& canvas_;
};

TEST_F(UiGraphicTest, CollectsInDrawOrderWithResolvedCorners) {
    Image& back = MakeImage(canvas_.transform(), {0, 0}, {400, 400}, "Back");
    Image& child = MakeImage(back.transform(), {0, 0}, {100, 100}, "Child");
    Image& front = MakeImage(canvas_.transform(), {0, 0}, {200, 200}, "Front");
    Image& hidden = MakeImage(canvas_.transform(), {0, 0}, {50, 50}, "Hidden");
    hidden.gameObject().SetActive(false);
    Image& disabled = MakeImage(canvas_.transform(), {0, 0}, {50, 50}, "Disabled");
    disabled.SetEnabled(false);

    const auto draws = Collect();
    ASSERT_EQ(draws.size(), 3u);
    EXPECT_EQ(draws[0].graphic, &back);
    EXPECT_EQ(draws[1].graphic, &child);
    EXPECT_EQ(draws[2].graphic, &front);
    EXPECT_LT(draws[0].depth, draws[2].depth);
    // A 200 x 200 rect centred on (540, 960) runs from 440 to 640 across and from 860 to 1060 up.
    EXPECT_EQ(glm::vec2(draws[2].corners[0]), glm::vec2(440, 860));
    EXPECT_EQ(glm::vec2(draws[2].corners[2]), glm::vec2(640, 1060));
}

TEST_F(UiGraphicTest, CanvasesComeInSortingOrderForTheRenderer) {
    Canvas& top = MakeCanvas(3, 0, "Top");
    std::vector<Canvas*> canvases;
    engine().system<engine::CanvasSystem>().CollectCanvases(canvases);
    ASSERT_EQ(canvases.size(), 2u);
    EXPECT_EQ(canvases[0], &canvas_);
    EXPECT_EQ(canvases[1], &top);
    top.gameObject().SetActive(false);
    // The same vector goes in again still holding two entries, so a size of 1 also shows that the
    // call replaces the old contents.
    engine().system<engine::CanvasSystem>().CollectCanvases(canvases);
    EXPECT_EQ(canvases.size(), 1u);
}

TEST_F(UiGraphicTest, SimpleImageIsOneQuadOverItsRect) {
    Image& image = MakeImage(canvas_.transform(), {0, 0}, {200, 100});
    image.color = {0, 1, 0, 1};
    const auto v = Mesh(image);
    ASSERT_EQ(v.size(), 6u);
    EXPECT_NEAR(Measure(v).area, 1.0f, 1e-5f);
    for (const auto& vertex : v) {
        EXPECT_EQ(vertex.color, glm::vec4(0, 1, 0, 1));
        EXPECT_NEAR(vertex.position.x, 440 + vertex.uv.x * 200, 1e-3f);
        EXPECT_NEAR(vertex.position.y, 910 + vertex.uv.y * 100, 1e-3f);
    }
}

struct FillCase {
    const char* name;
    Image::FillMethod method;
    int origin;
    bool clockwise;
    float amount;
    float area;
    glm::vec2 centroid;
};

class ImageFill : public UiGraphicTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(ImageFill, CoversTheFilledPart) {
    const FillCase& c = GetParam();
    Image& image = MakeImage(canvas_.transform(), {0, 0}, {100, 100});
    image.type = Image::Type::Filled;
    image.fillMethod = c.method;
    image.fillOrigin = c.origin;
    image.fillClockwise = c.clockwise;
    image.SetFillAmount(c.amount);
    const Coverage cov = Measure(Mesh(image));
    EXPECT_NEAR(cov.area, c.area, 1e-4f);
    // With nothing filled there is no centroid to compare, so the Empty case checks the area
    // alone.
    if (c.area > 0) {
        EXPECT_NEAR(cov.centroid.x, c.centroid.x, 1e-3f);
        EXPECT_NEAR(cov.centroid.y, c.centroid.y, 1e-3f);
    }
}

using M = Image::FillMethod;
// The centroid tells which side is filled and the area how much. RadialEighth sweeps 45 degrees
// clockwise from the top, which is the triangle (0.5, 0.5), (0.5, 1), (1, 1): area 0.125, centroid
// (2/3, 5/6). The last argument turns the name field into the test name, so the names must be
// unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    UiGraphic, ImageFill,
    ::testing::Values(
        FillCase{"HorizontalLeft", M::Horizontal, 0, true, 0.3f, 0.3f, {0.15f, 0.5f}},
        FillCase{"HorizontalRight", M::Horizontal, 1, true, 0.3f, 0.3f, {0.85f, 0.5f}},
        FillCase{"VerticalTop", M::Vertical, 1, true, 0.5f, 0.5f, {0.5f, 0.75f}},
        FillCase{"Empty", M::Vertical, 0, true, 0.0f, 0.0f, {0, 0}},
        FillCase{"RadialQuarterFromTopClockwise", M::Radial360, 2, true, 0.25f, 0.25f, {0.75f, 0.75f}},
        FillCase{"RadialQuarterFromTopCounter", M::Radial360, 2, false, 0.25f, 0.25f, {0.25f, 0.75f}},
        FillCase{"RadialQuarterFromBottomClockwise", M::Radial360, 0, true, 0.25f, 0.25f, {0.25f, 0.25f}},
        FillCase{"RadialEighth", M::Radial360, 2, true, 0.125f, 0.125f, {2.0f / 3.0f, 5.0f / 6.0f}},
        FillCase{"RadialHalfFromRight", M::Radial360, 1, true, 0.5f, 0.5f, {0.5f, 0.25f}},
        FillCase{"RadialFull", M::Radial360, 3, false, 1.0f, 1.0f, {0.5f, 0.5f}}),
    [](const ::testing::TestParamInfo<FillCase>& p) { return std::string(p.param.name); });

TEST_F(UiGraphicTest, FillAmountIsClamped) {
    Image& image = MakeImage(canvas_.transform(), {0, 0}, {10, 10});
    image.SetFillAmount(1.5f);
    EXPECT_FLOAT_EQ(image.fillAmount(), 1.0f);
    image.SetFillAmount(-1.0f);
    EXPECT_FLOAT_EQ(image.fillAmount(), 0.0f);
}

TEST_F(UiGraphicTest, GraphicWithoutRectTransformIsReportedAndSkipped) {
    auto& plain = engine::GameObject::Create("Plain", &canvas_.transform());
    plain.AddComponent<Image>();
    EXPECT_TRUE(log().Contains("has no RectTransform"));
    EXPECT_TRUE(Collect().empty());
}

}  // namespace
