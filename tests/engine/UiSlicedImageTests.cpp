/*
 * Checks how a sliced Image turns a bordered sprite into triangles, and which borders a Sprite
 * accepts. The mesh tests place an image on the fixture's canvas, set its fields, force a canvas
 * update, pick out that image's draw and compare its vertices with worked positions, counts and
 * areas. Fields have to be set before the mesh is taken, or they do not show in it. The border
 * tests need no canvas: they read back the reason and the border that was kept.
 */
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/CanvasSystem.h"

namespace {

using engine::Canvas;
using engine::GraphicDraw;
using engine::Image;
using engine::Sprite;
using engine::Texture2D;
using engine::UiVertex;
using testsupport::UiTest;

// A 64 × 32 sprite with `border` (left, bottom, right, top) in texture pixels.
std::shared_ptr<Sprite> FramedSprite(glm::vec4 border, float pixelsPerUnit = 100.0f) {
    auto sprite = Sprite::FromTexture(Texture2D::Solid(64, 32, {1, 1, 1, 1}), pixelsPerUnit);
    // An empty reason means the border was taken, so a case with a bad border fails here and not
    // later in the mesh numbers.
    EXPECT_EQ(sprite->SetBorder(border), "");
    return sprite;
}

// Area covered by triangles in screen pixels.
float ScreenArea(const std::vector<UiVertex>& v) {
    // Each triangle adds its absolute area, so winding does not matter and overlapping pieces
    // count twice. That is what lets a comparison with the rect's area reveal overlaps as well as
    // gaps.
    float area = 0;
    for (size_t i = 0; i + 2 < v.size(); i += 3) {
        const glm::vec2 a = v[i].position, b = v[i + 1].position, c = v[i + 2].position;
        area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return area;
}

class UiSlicedTest : public UiTest {
protected:
    UiSlicedTest() : canvas_(MakeCanvas()) {}  // 1080 × 1920: one canvas unit is one pixel

    std::vector<UiVertex> Mesh(const Image& image) {
        // Collecting comes after the forced update, so the draws reflect the fields the test has
        // just set.
        Canvas::ForceUpdateCanvases();
        std::vector<GraphicDraw> draws;
        canvas_.CollectGraphics(draws);
        for (const auto& d : draws) {
            // Several images may share the canvas; only the draw of the requested one is meshed.
            if (d.graphic != &image) continue;
            std::vector<UiVertex> v;
            image.PopulateMesh(d, v);
            return v;
        }
        // A fatal assertion cannot be used in a function that returns a value, so this records the
        // failure and returns an empty mesh, which the callers' size checks then stop on.
        ADD_FAILURE() << "image not drawn";
        return {};
    }

    Image& MakeSliced(glm::vec2 size, std::shared_ptr<Sprite> sprite) {
        Image& image = MakeImage(canvas_.transform(), {0, 0}, size);
        image.type = Image::Type::Sliced;
        image.sprite = std::move(sprite);
        return image;
    }

    Canvas& canvas_;
};

struct SliceCase {
    const char* name;
    glm::vec2 size;  // of the rect, centred on the screen (540, 960)
    glm::vec4 border;
    // On-screen thickness is border × 100 / (pixelsPerUnit × multiplier): 16 pixels give 16 units
    // at 100 and 1, 8 with a multiplier of 2, and 32 at 50 pixels per unit.
    float pixelsPerUnit;
    float multiplier;
    // Where the four cuts of each axis land on screen, and their uv on the sprite.
    std::array<float, 4> xs, ys, us, vs;
    // Six per piece: 9 pieces give 54, the four corners alone 24, and one row of three 18.
    size_t vertices;
};

class ImageSlices : public UiSlicedTest, public ::testing::WithParamInterface<SliceCase> {};

TEST_P(ImageSlices, CornersKeepTheirSizeAndEdgesStretch) {
    const SliceCase& c = GetParam();
    Image& image = MakeSliced(c.size, FramedSprite(c.border, c.pixelsPerUnit));
    image.pixelsPerUnitMultiplier = c.multiplier;
    const auto v = Mesh(image);
    ASSERT_EQ(v.size(), c.vertices);
    // Every vertex sits on a cut of each axis, with the uv of that cut.
    for (const UiVertex& vertex : v) {
        bool onX = false, onY = false;
        for (size_t i = 0; i < 4; ++i) {
            // Position and uv must match at the same cut, so a vertex in the right place with a
            // neighbour's uv fails. Where two cuts coincide, as at x = 544 in the shrinking case,
            // either cut's uv is accepted.
            onX = onX || (std::abs(vertex.position.x - c.xs[i]) < 1e-3f && std::abs(vertex.uv.x - c.us[i]) < 1e-5f);
            onY = onY || (std::abs(vertex.position.y - c.ys[i]) < 1e-3f && std::abs(vertex.uv.y - c.vs[i]) < 1e-5f);
        }
        EXPECT_TRUE(onX) << "x " << vertex.position.x << " uv " << vertex.uv.x;
        EXPECT_TRUE(onY) << "y " << vertex.position.y << " uv " << vertex.uv.y;
    }
    EXPECT_NEAR(ScreenArea(v), c.size.x * c.size.y, 1e-2f) << "the pieces tile the rect";
}

// The 200 × 100 rect centred on (540, 960) spans x 440 to 640 and y 910 to 1010, so a 16 unit
// border cuts at 456 and 624. The uv cuts depend only on the texture: 16 / 64 = 0.25, whatever the
// thickness on screen.
INSTANTIATE_TEST_SUITE_P(
    UiSliced, ImageSlices,
    ::testing::Values(
        SliceCase{"LargerThanTheBorders", {200, 100}, {16, 8, 16, 8}, 100, 1,
                  {440, 456, 624, 640}, {910, 918, 1002, 1010}, {0, 0.25f, 0.75f, 1}, {0, 0.25f, 0.75f, 1}, 54},
        SliceCase{"MultiplierThinsTheBorders", {200, 100}, {16, 8, 16, 8}, 100, 2,
                  {440, 448, 632, 640}, {910, 914, 1006, 1010}, {0, 0.25f, 0.75f, 1}, {0, 0.25f, 0.75f, 1}, 54},
        SliceCase{"FewerPixelsPerUnitWidenTheBorders", {200, 100}, {16, 8, 16, 8}, 50, 1,
                  {440, 472, 608, 640}, {910, 926, 994, 1010}, {0, 0.25f, 0.75f, 1}, {0, 0.25f, 0.75f, 1}, 54},
        // 24 + 8 units in 16: both halve; 8 + 8 in 8: both halve. Only the corners are left.
        SliceCase{"SmallerThanTheBordersShrinkInProportion", {16, 8}, {24, 8, 8, 8}, 100, 1,
                  {532, 544, 544, 548}, {956, 960, 960, 964}, {0, 0.375f, 0.875f, 1}, {0, 0.25f, 0.75f, 1}, 24},
        SliceCase{"ZeroEdgesAddNoPieces", {200, 100}, {16, 0, 16, 0}, 100, 1,
                  {440, 456, 624, 640}, {910, 910, 1010, 1010}, {0, 0.25f, 0.75f, 1}, {0, 0, 1, 1}, 18}),
    [](const ::testing::TestParamInfo<SliceCase>& p) { return std::string(p.param.name); });

TEST_F(UiSlicedTest, WithoutFillCenterTheMiddleIsLeftOpen) {
    Image& image = MakeSliced({200, 100}, FramedSprite({16, 8, 16, 8}));
    image.fillCenter = false;
    const auto v = Mesh(image);
    ASSERT_EQ(v.size(), 48u);
    // The hole is 200 - 2 × 16 = 168 wide and 100 - 2 × 8 = 84 high, which leaves 5888 square
    // pixels for the eight outer pieces.
    EXPECT_NEAR(ScreenArea(v), 200.0f * 100.0f - 168.0f * 84.0f, 1e-2f);
    for (const UiVertex& vertex : v) {
        // The bounds are drawn in by half a pixel from the cuts at 456, 624, 918 and 1002, so
        // vertices on the rim of the hole do not count as inside.
        const bool inside = vertex.position.x > 456.5f && vertex.position.x < 623.5f &&
                            vertex.position.y > 918.5f && vertex.position.y < 1001.5f;
        EXPECT_FALSE(inside) << vertex.position.x << ", " << vertex.position.y;
    }
}

TEST_F(UiSlicedTest, WithoutABorderItDrawsAsSimple) {
    Image& simple = MakeImage(canvas_.transform(), {0, 0}, {200, 100}, "Simple");
    simple.sprite = Sprite::FromTexture(Texture2D::Solid(64, 32, {1, 1, 1, 1}));
    Image& sliced = MakeSliced({200, 100}, simple.sprite);
    Image& bare = MakeSliced({200, 100}, nullptr);
    const auto expected = Mesh(simple);
    ASSERT_EQ(expected.size(), 6u);
    // Both a sprite with no border set and no sprite at all must give the simple image's single
    // quad, vertex for vertex and in the same order.
    for (const Image* image : {&sliced, &bare}) {
        const auto v = Mesh(*image);
        ASSERT_EQ(v.size(), expected.size());
        for (size_t i = 0; i < v.size(); ++i) {
            EXPECT_EQ(v[i].position, expected[i].position);
            EXPECT_EQ(v[i].uv, expected[i].uv);
        }
    }
}

struct BorderCase {
    const char* name;
    glm::vec4 border;
    const char* refusal;  // the start of the reason; empty when taken
};

class SpriteBorders : public ::testing::TestWithParam<BorderCase> {};

TEST_P(SpriteBorders, FitOrAreRefused) {
    const BorderCase& c = GetParam();
    auto sprite = Sprite::FromTexture(Texture2D::Solid(64, 32, {1, 1, 1, 1}));
    // A known border goes in first, so that a refused one can be seen to leave it unchanged.
    sprite->SetBorder({1, 1, 1, 1});
    const std::string why = sprite->SetBorder(c.border);
    EXPECT_EQ(why.substr(0, std::string(c.refusal).size()), c.refusal);
    // An empty expected prefix matches any reason, so the line above cannot catch an unexpected
    // refusal; this one does.
    EXPECT_EQ(why.empty(), std::string(c.refusal).empty());
    EXPECT_EQ(sprite->border(), why.empty() ? c.border : glm::vec4(1, 1, 1, 1)) << "a refusal keeps the old one";
}

// The limits are inclusive: 32 + 32 equals the width of 64 and is taken, while 20 + 13 = 33 is one
// over the height of 32 and is refused.
INSTANTIATE_TEST_SUITE_P(
    UiSliced, SpriteBorders,
    ::testing::Values(BorderCase{"Fits", {32, 16, 32, 16}, ""}, BorderCase{"None", {0, 0, 0, 0}, ""},
                      BorderCase{"Negative", {4, -1, 4, 4}, "no edge may be negative"},
                      BorderCase{"TooWide", {40, 0, 40, 0}, "left + right (80) exceed the sprite's width (64)"},
                      BorderCase{"TooHigh", {0, 20, 0, 13}, "bottom + top (33) exceed the sprite's height (32)"}),
    [](const ::testing::TestParamInfo<BorderCase>& p) { return std::string(p.param.name); });

}  // namespace
