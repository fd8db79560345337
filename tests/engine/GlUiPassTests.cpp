/*
 * Tests how UI frames become pixels, at three levels. GlUiPassTest fills a UiFrame with quads and
 * text by hand, or takes one captured from a canvas, hands it to the pass and reads the pixels
 * back. GlUiEndToEndTest builds scenes from components and lets the backend draw world and UI
 * together. GlGlyphAtlasTest works on the glyph cache alone. Each fixture makes a hidden GL
 * context first, skips its tests where none can be had, and must release GL objects while that
 * context still exists.
 */
#include <array>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/core/Transform.h"
#include "engine/platform/GlContext.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Texture2D.h"
#include "engine/render/UiFrame.h"
#include "engine/render/gl/FrameStats.h"
#include "engine/render/gl/Gl.h"
#include "engine/render/gl/GlGlyphAtlas.h"
#include "engine/render/gl/GlRenderBackend.h"
#include "engine/render/gl/GlUiPass.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Font.h"
#include "engine/ui/Text.h"
#include "support/EngineTest.h"

namespace {

using engine::Font;
using engine::Texture2D;
using engine::UiDrawCommand;
using engine::UiDrawKind;
using engine::UiFrame;
using engine::gl::FrameStats;
using engine::gl::GlGlyphAtlas;
using engine::gl::GlUiPass;

using Rgba = std::array<int, 4>;

constexpr int kWidth = 200;
constexpr int kHeight = 120;

// Draws UiFrames straight through the pass into a hidden context. Draw does not clear, so what a
// test draws lands on top of SetUp's black, a colour given to Clear, or its own earlier frames.
class GlUiPassTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        std::string why;
        context_ = engine::HiddenGlContext::Create(kWidth, kHeight, &why);
        // A machine without GL skips the test; TearDown still runs then, on an empty pass_.
        if (!context_) GTEST_SKIP() << "no GL context: " << why;
        pass_ = std::make_unique<GlUiPass>();
        ASSERT_TRUE(pass_->Init());
        Clear({0, 0, 0, 1});
    }
    // The pass goes first, while the context its GL objects live in still exists.
    void TearDown() override { pass_.reset(); }

    static void Clear(glm::vec4 c) {
        glClearColor(c.r, c.g, c.b, c.a);
        glClear(GL_COLOR_BUFFER_BIT);
    }

    // A rectangle of two triangles in screen pixels, uv over [0, 1].
    static void AddQuad(UiFrame& f, glm::vec2 min, glm::vec2 max, glm::vec4 color,
                        const Texture2D* texture = nullptr) {
        // Vertices are shared by the whole frame, so each command records where its own six begin.
        const auto first = static_cast<uint32_t>(f.vertices.size());
        // Two triangles, clockwise with y up. Each corner serves as its own uv; swapping min and
        // max on one axis mirrors the quad and reverses the winding.
        const glm::vec2 corners[6] = {{0, 0}, {0, 1}, {1, 1}, {0, 0}, {1, 1}, {1, 0}};
        for (glm::vec2 uv : corners) f.vertices.push_back({min + (max - min) * uv, uv, color});
        UiDrawCommand& c = f.commands.emplace_back();
        c.kind = UiDrawKind::Geometry;
        c.texture = texture;
        c.firstVertex = first;
        c.vertexCount = 6;
    }

    // A line of text from `pen` on its baseline, laid out with the font's advances.
    static void AddText(UiFrame& f, const Font& font, const std::string& s, glm::vec2 pen, float size,
                        glm::vec4 color = glm::vec4(1.0f)) {
        const auto first = static_cast<uint32_t>(f.glyphs.size());
        // 0 stands for no previous character, so the first glyph gets no kerning.
        uint32_t previous = 0;
        for (char ch : s) {
            // One byte is taken as one code point, which holds for ASCII text only.
            const auto cp = static_cast<uint32_t>(ch);
            if (previous) pen.x += font.Kerning(previous, cp, size);
            f.glyphs.push_back({cp, pen});
            pen.x += font.Advance(cp, size);
            previous = cp;
        }
        UiDrawCommand& c = f.commands.emplace_back();
        c.kind = UiDrawKind::Text;
        // A bare pointer: the font must outlive the frame.
        c.font = &font;
        c.pixelSize = size;
        c.color = color;
        c.firstGlyph = first;
        c.glyphCount = static_cast<uint32_t>(f.glyphs.size()) - first;
    }

    // Draws the frame with fresh counters, then copies the whole surface for Pixel and Brightness,
    // which read that copy and not the screen. A GL error raised along the way, in the pass or in
    // the read, fails the test.
    FrameStats Draw(const UiFrame& f) {
        FrameStats stats;
        pass_->Draw(f, kWidth, kHeight, stats);
        pixels_.assign(static_cast<size_t>(kWidth) * kHeight * 4, 0);
        glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels_.data());
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        return stats;
    }

    // Bottom-left origin, as GL reads it.
    Rgba Pixel(int x, int y) const {
        // Four bytes a pixel, rows from the bottom: (1, 2) is at (2 × 200 + 1) × 4 = 1604.
        const size_t i = (static_cast<size_t>(y) * kWidth + static_cast<size_t>(x)) * 4;
        return {pixels_[i], pixels_[i + 1], pixels_[i + 2], pixels_[i + 3]};
    }
    // The strongest channel, so text in any single bright colour counts as lit.
    int Brightness(int x, int y) const {
        const Rgba p = Pixel(x, y);
        return std::max({p[0], p[1], p[2]});
    }

    std::unique_ptr<engine::HiddenGlContext> context_;
    // Declared after context_, so it is destroyed before it even without TearDown.
    std::unique_ptr<GlUiPass> pass_;
    std::vector<uint8_t> pixels_;
};

TEST_F(GlUiPassTest, APlainQuadFillsExactlyItsRectangle) {
    UiFrame f;
    AddQuad(f, {20, 30}, {80, 70}, {1, 0, 0, 1});
    const FrameStats stats = Draw(f);
    EXPECT_EQ(stats.drawCalls, 1);
    EXPECT_EQ(stats.triangles, 2);
    EXPECT_EQ(stats.instances, 1);

    // A pixel is filled when its centre is inside: column 79 (centre 79.5) is the last one in and
    // 80 the first one out.
    for (auto [x, y] : std::vector<std::pair<int, int>>{{20, 30}, {50, 50}, {79, 69}, {79, 30}, {20, 69}}) {
        EXPECT_EQ(Pixel(x, y), (Rgba{255, 0, 0, 255})) << x << "," << y;
    }
    for (auto [x, y] :
         std::vector<std::pair<int, int>>{{19, 50}, {80, 50}, {50, 29}, {50, 70}, {5, 5}, {150, 100}}) {
        EXPECT_EQ(Pixel(x, y), (Rgba{0, 0, 0, 255})) << x << "," << y;
    }
}

TEST_F(GlUiPassTest, TexturesAreSampledBottomRowFirstAndReuploadedWhenEdited) {
    Texture2D texture(2, 2);
    // With point filtering a pixel shows one texel exactly; each texel covers 20 × 20 pixels here,
    // and the probes sit in the middles.
    texture.filterMode = engine::FilterMode::Point;
    texture.SetPixel(0, 0, {1, 0, 0, 1});  // bottom left
    texture.SetPixel(1, 0, {0, 1, 0, 1});
    texture.SetPixel(0, 1, {0, 0, 1, 1});  // top left
    texture.SetPixel(1, 1, {1, 1, 1, 1});
    UiFrame f;
    AddQuad(f, {0, 0}, {40, 40}, {1, 1, 1, 1}, &texture);
    Draw(f);
    EXPECT_EQ(Pixel(10, 10), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(Pixel(30, 10), (Rgba{0, 255, 0, 255}));
    EXPECT_EQ(Pixel(10, 30), (Rgba{0, 0, 255, 255}));
    EXPECT_EQ(Pixel(30, 30), (Rgba{255, 255, 255, 255}));

    texture.SetPixel(0, 0, {1, 1, 0, 1});
    texture.Apply();
    // Same frame and same texture pointer, so the new colour can come only from uploading the
    // edited pixels again.
    Draw(f);
    EXPECT_EQ(Pixel(10, 10), (Rgba{255, 255, 0, 255}));
}

TEST_F(GlUiPassTest, AHalfTransparentQuadBlendsOverWhatIsThere) {
    Clear({0, 0, 1, 1});
    UiFrame f;
    AddQuad(f, {0, 0}, {100, 100}, {1, 0, 0, 0.5f});
    Draw(f);
    const Rgba p = Pixel(50, 50);
    // Half of 255 is 127.5; the slack of 2 allows for rounding either way.
    EXPECT_NEAR(p[0], 128, 2);
    EXPECT_EQ(p[1], 0);
    EXPECT_NEAR(p[2], 127, 2);
    EXPECT_EQ(Pixel(150, 50), (Rgba{0, 0, 255, 255}));
}

TEST_F(GlUiPassTest, ALabelLightsPixelsInsideItsBoxOnly) {
    auto font = Font::Default();
    ASSERT_TRUE(font);
    const float size = 40.0f;
    const glm::vec2 pen(30.3f, 40.6f);  // off the pixel grid: glyphs still land on whole pixels
    UiFrame f;
    AddText(f, *font, "HELLO", pen, size);
    const FrameStats stats = Draw(f);
    EXPECT_EQ(stats.drawCalls, 1);
    EXPECT_EQ(stats.instances, 5);
    EXPECT_EQ(stats.triangles, 10);

    // The label's box from the font's own measures, one pixel wider on each side because glyphs
    // are moved to whole pixels. Descent is added, as it is negative below the baseline.
    const float left = pen.x - 1, right = pen.x + font->MeasureText("HELLO", size) + 1;
    const float bottom = pen.y + font->Descent(size) - 1, top = pen.y + font->Ascent(size) + 1;
    int inside = 0, full = 0, outside = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const int b = Brightness(x, y);
            const bool in = x >= left && x <= right && y >= bottom && y <= top;
            if (b > 128) (in ? inside : outside)++;
            if (in && b == 255) ++full;
        }
    }
    EXPECT_GT(inside, 300);  // five capitals at 40 px
    EXPECT_EQ(outside, 0);
    // Stems a few pixels wide come out fully lit: the bitmaps are not resampled.
    EXPECT_GT(full, 100);
    // Nothing of the letters below the baseline or left of the first pen.
    for (int x = 0; x < kWidth; ++x) EXPECT_LT(Brightness(x, 39), 40) << x;
}

TEST_F(GlUiPassTest, AGlyphLandsOnWholePixelsWithItsBitmapUnchanged) {
    auto font = Font::Default();
    ASSERT_TRUE(font);
    Font::GlyphBitmap bitmap;
    // The reference picture, made without the atlas or the GPU.
    ASSERT_TRUE(font->RasterizeGlyph('R', 30.0f, bitmap));
    ASSERT_GT(bitmap.width, 0);
    UiFrame f;
    AddText(f, *font, "R", {40.3f, 50.6f}, 30.2f);  // the size snaps to 30, the pen to (40, 51)
    Draw(f);
    int mismatches = 0;
    for (int row = 0; row < bitmap.height; ++row) {
        for (int col = 0; col < bitmap.width; ++col) {
            const int expected = bitmap.pixels[static_cast<size_t>(row * bitmap.width + col)];
            const int x = 40 + bitmap.xOffset + col;
            // yOffset runs downwards from the baseline to the bitmap's top row, so it is negative
            // for a capital: with -21, row 0 would land on y = 51 + 21 - 1 = 71.
            const int y = 51 - bitmap.yOffset - row - 1;  // rows go down from the top edge
            if (std::abs(Brightness(x, y) - expected) > 1) ++mismatches;
        }
    }
    EXPECT_EQ(mismatches, 0);
}

TEST_F(GlUiPassTest, AFullAtlasStartsOverAndTheFrameStillDrawsRight) {
    auto font = Font::Default();
    ASSERT_TRUE(font);
    // Big glyphs in ever new sizes fill 1024 × 1024 texels within a few frames.
    int frames = 0;
    // The condition is tested after a frame has been drawn and compared, so the frame in which the
    // atlas overflows is checked too. The upper size only ends the loop if no warning comes.
    for (float size = 100; size <= 220 && log().warnings().empty(); size += 5, ++frames) {
        Clear({0, 0, 0, 1});
        UiFrame f;
        // Eleven different letters, so each size asks for eleven new bitmaps.
        AddText(f, *font, "MWQBDGHKNOR", {10.0f, 30.0f}, size);
        Draw(f);
        Font::GlyphBitmap m;
        ASSERT_TRUE(font->RasterizeGlyph('M', size, m));
        int mismatches = 0;
        for (int row = 0; row < m.height; ++row) {
            for (int col = 0; col < m.width; ++col) {
                const int x = 10 + m.xOffset + col, y = 30 - m.yOffset - row - 1;
                // Large letters run off the surface; the part outside has no pixels to compare.
                if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) continue;
                const int expected = m.pixels[static_cast<size_t>(row * m.width + col)];
                if (std::abs(Brightness(x, y) - expected) > 1) ++mismatches;
            }
        }
        EXPECT_EQ(mismatches, 0) << "at " << size << " px";
    }
    EXPECT_GT(frames, 1);
    ASSERT_EQ(log().warnings().size(), 1u) << "the atlas never filled";
    EXPECT_NE(log().warnings()[0].find("glyph atlas is full"), std::string::npos);
}

// Text and plain rectangles fit into a run of whatever image texture is current, so commands are
// split only where a different image texture comes in. Painting order is kept, which is why green
// cannot join its earlier run once red has been drawn.
TEST_F(GlUiPassTest, OnlyAChangeOfImageTextureStartsAnotherDrawCall) {
    auto font = Font::Default();
    ASSERT_TRUE(font);
    Texture2D green(1, 1), red(1, 1);
    green.SetPixel(0, 0, {0, 1, 0, 1});
    red.SetPixel(0, 0, {1, 0, 0, 1});
    UiFrame f;
    AddQuad(f, {0, 0}, {60, 60}, {0, 0, 1, 1});
    AddText(f, *font, "Hi", {5, 20}, 20);
    AddQuad(f, {70, 0}, {90, 20}, {1, 1, 1, 1}, &green);
    AddText(f, *font, "Yo", {100, 20}, 14, {1, 0, 0, 1});
    AddQuad(f, {0, 80}, {20, 100}, {1, 1, 1, 1});
    // Five commands but one image texture, green: a single call.
    EXPECT_EQ(Draw(f).drawCalls, 1);

    // Added to the same frame, which is then drawn whole again: the runs are green, red, green,
    // with "Go" inside the red one.
    AddQuad(f, {120, 0}, {140, 20}, {1, 1, 1, 1}, &red);
    AddText(f, *font, "Go", {150, 20}, 14);
    AddQuad(f, {30, 80}, {50, 100}, {1, 1, 1, 1}, &green);
    EXPECT_EQ(Draw(f).drawCalls, 3);
    // Each run still samples its own texture, and plain rectangles none.
    EXPECT_EQ(Pixel(80, 10), (Rgba{0, 255, 0, 255}));
    EXPECT_EQ(Pixel(130, 10), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(Pixel(40, 90), (Rgba{0, 255, 0, 255}));
    EXPECT_EQ(Pixel(10, 90), (Rgba{255, 255, 255, 255}));
    EXPECT_EQ(Pixel(40, 10), (Rgba{0, 0, 255, 255}));
    // The first label is over its panel: its 'H' stem is white where the panel is blue.
    int white = 0;
    // A window around the stem of the first letter, above its baseline at y 20.
    for (int y = 21; y < 34; ++y) {
        for (int x = 5; x < 12; ++x) white += Pixel(x, y) == Rgba{255, 255, 255, 255} ? 1 : 0;
    }
    EXPECT_GT(white, 10);
}

TEST_F(GlUiPassTest, LeavesTheStateTheWorldPassSetAsItFoundIt) {
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    // The probe at (125, 75) is outside this viewport, so the pass has to set its own to draw
    // there and put this one back.
    glViewport(10, 10, 50, 50);
    UiFrame f;
    // Wound both ways: culling must not drop either.
    AddQuad(f, {0, 0}, {50, 50}, {1, 1, 1, 1});
    // min.x is above max.x, which turns the triangles the other way round.
    AddQuad(f, {150, 50}, {100, 100}, {1, 1, 1, 1});
    Draw(f);
    EXPECT_EQ(Pixel(25, 25), (Rgba{255, 255, 255, 255}));
    EXPECT_EQ(Pixel(125, 75), (Rgba{255, 255, 255, 255}));
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[0], 10);
    EXPECT_EQ(viewport[2], 50);
}

TEST_F(GlUiPassTest, TheStatisticsPanelIsDarkTopLeftWithWhiteText) {
    Clear({1, 1, 1, 1});
    pass_->DrawOverlay({"frame 16.7 ms", "draw calls 12"}, kWidth, kHeight);
    std::vector<uint8_t> px(static_cast<size_t>(kWidth) * kHeight * 4);
    glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    // The red channel is enough, as the panel darkens a white background and the text is white.
    auto at = [&](int x, int y) {
        return px[(static_cast<size_t>(y) * kWidth + static_cast<size_t>(x)) * 4];
    };
    // Panel: its corner just inside the margin is darkened, text pixels in it stay white.
    EXPECT_LT(at(10, kHeight - 10), 120);
    int white = 0;
    // Counted down from the top edge, because GL rows start at the bottom.
    for (int y = kHeight - 50; y < kHeight - 8; ++y) {
        for (int x = 14; x < 90; ++x) white += at(x, y) > 230 ? 1 : 0;
    }
    EXPECT_GT(white, 30);
    EXPECT_EQ(at(kWidth - 5, 5), 255);  // far corner untouched
}

// Canvas, layout and the render world's overlay drawn by the pass: the label lands in its rect.
TEST_F(GlUiPassTest, ALaidOutCanvasLabelDrawsInsideItsRect) {
    // Must come before Tick, since the canvas scale follows from it: 200 / 1000 and 120 / 600 are
    // both 0.2, so the result does not depend on which axis is matched.
    engine::Screen::SetSize(kWidth, kHeight);
    auto& root = engine::GameObject::Create<engine::RectTransform>("Canvas");
    auto& canvas = root.AddComponent<engine::Canvas>();
    canvas.referenceResolution = {1000, 600};  // scale 0.2
    auto& go = engine::GameObject::Create<engine::RectTransform>("Label", &root.transform());
    auto& rt = *go.transformAs<engine::RectTransform>();
    rt.SetSizeDelta({600, 200});
    rt.SetAnchoredPosition({-100, 50});  // 120 × 40 pixels centred at (80, 70)
    auto& text = go.AddComponent<engine::Text>();
    text.text = "HELLO";
    text.fontSize = 150;  // 30 pixels
    text.alignment = engine::TextAnchor::MiddleCenter;
    text.color = {1, 1, 1, 1};
    auto& world = engine().system<engine::RenderWorld>();
    world.captureFrames = true;  // drawn here, not by the null backend
    Tick();

    // Tick has turned the layout and text into draw commands; the fixture's pass draws this
    // captured frame below.
    const UiFrame& ui = world.lastFrame().ui;
    ASSERT_EQ(ui.commands.size(), 1u);
    EXPECT_FLOAT_EQ(ui.commands[0].pixelSize, 30.0f);
    Draw(ui);
    int inside = 0, outside = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            if (Brightness(x, y) <= 128) continue;
            (x >= 20 && x < 140 && y >= 50 && y < 90 ? inside : outside)++;
        }
    }
    EXPECT_GT(inside, 150);
    EXPECT_EQ(outside, 0);
    // Centred: as much ink left of the rect's middle as right of it, give or take a letter stem.
    int leftHalf = 0;
    for (int y = 50; y < 90; ++y) {
        for (int x = 20; x < 80; ++x) leftHalf += Brightness(x, y) > 128 ? 1 : 0;
    }
    // For 500 lit pixels, 150 to 350 left of the middle would pass.
    EXPECT_NEAR(leftHalf, inside / 2, inside / 5);
}

// The whole path: a scene and a canvas label built from components, drawn by the real backend.
class GlUiEndToEndTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        std::string why;
        context_ = engine::HiddenGlContext::Create(kWidth, kHeight, &why);
        if (!context_) GTEST_SKIP() << "no GL context: " << why;
        engine::Screen::SetSize(kWidth, kHeight);
        auto backend = engine::gl::GlRenderBackend::Create();
        ASSERT_NE(backend, nullptr);
        // Kept as a bare pointer before the move, because the render world owns the backend from
        // then on.
        backend_ = backend.get();
        engine().system<engine::RenderWorld>().SetBackend(std::move(backend));
    }
    void TearDown() override {
        // Dropping the backend here frees its GL objects while the context still exists, so
        // context_ goes last. After a skipped SetUp there is no backend to drop.
        if (backend_) engine().system<engine::RenderWorld>().SetBackend(nullptr);
        backend_ = nullptr;
        context_.reset();
    }

    void Render() {
        Tick();
        int w = 0, h = 0;
        pixels_ = backend_->ReadPixels(w, h);
        ASSERT_EQ(w, kWidth);
        ASSERT_EQ(h, kHeight);
    }
    // Bottom-left origin; ReadPixels gives rows top to bottom.
    Rgba At(int x, int y) const {
        // Turns the rows over: y 1 is row 120 - 1 - 1 = 118.
        const size_t i = (static_cast<size_t>(kHeight - 1 - y) * kWidth + static_cast<size_t>(x)) * 4;
        return {pixels_[i], pixels_[i + 1], pixels_[i + 2], pixels_[i + 3]};
    }
    // A camera on a blue-grey background looking at an unlit red cube; the camera.
    static engine::Camera& AddCameraAndRedCube() {
        auto& cameraObject = engine::GameObject::Create("Camera");
        cameraObject.tag = "MainCamera";
        cameraObject.transform().SetPosition({0, 0, -6});
        auto& camera = cameraObject.AddComponent<engine::Camera>();
        camera.backgroundColor = {0.2f, 0.4f, 0.6f, 1.0f};
        auto& box = engine::GameObject::Create("Box");
        box.AddComponent<engine::MeshFilter>(engine::Mesh::Primitive(engine::PrimitiveType::Cube));
        // Unlit, so the cube is full red without a light in the scene.
        auto red = std::make_shared<engine::Material>(engine::ShaderKind::Unlit);
        red->color = {1, 0, 0, 1};
        box.AddComponent<engine::MeshRenderer>().SetSharedMaterial(red);
        return camera;
    }
    bool White(int x, int y) const {
        const Rgba p = At(x, y);
        // All three channels must be high, which rules out the background (51, 102, 153) and the
        // red cube.
        return p[0] > 200 && p[1] > 200 && p[2] > 200;
    }

    std::unique_ptr<engine::HiddenGlContext> context_;
    // Not owned; null when SetUp skipped or failed, which TearDown relies on.
    engine::gl::GlRenderBackend* backend_ = nullptr;
    std::vector<uint8_t> pixels_;
};

TEST_F(GlUiEndToEndTest, ABackgroundARedCubeAndAWhiteLabelInItsRect) {
    engine::Camera& camera = AddCameraAndRedCube();

    auto& root = engine::GameObject::Create<engine::RectTransform>("Canvas");
    auto& canvas = root.AddComponent<engine::Canvas>();
    canvas.referenceResolution = {1000, 600};  // scale 0.2
    auto& go = engine::GameObject::Create<engine::RectTransform>("Label", &root.transform());
    auto& rt = *go.transformAs<engine::RectTransform>();
    rt.SetAnchorMin({0.5f, 1.0f});
    rt.SetAnchorMax({0.5f, 1.0f});
    // Anchor and pivot are both at the top middle, so the position moves the top edge: 25 × 0.2 =
    // 5 pixels below 120 gives 115, and the height of 30 ends at 85.
    rt.SetPivot({0.5f, 1.0f});
    rt.SetSizeDelta({700, 150});
    rt.SetAnchoredPosition({0, -25});  // 140 × 30 pixels: x 30..170, y 85..115
    auto& label = go.AddComponent<engine::Text>();
    label.text = "SKYSTRIKE";
    label.fontSize = 110;  // 22 pixels
    label.alignment = engine::TextAnchor::MiddleCenter;
    label.color = {1, 1, 1, 1};
    Render();

    EXPECT_EQ(At(1, 1), (Rgba{51, 102, 153, 255}));
    const glm::vec3 centre = camera.WorldToScreenPoint({0, 0, 0});
    // WorldToScreenPoint counts from the bottom left like At, so no flip is needed.
    const Rgba cube = At(static_cast<int>(centre.x), static_cast<int>(centre.y));
    EXPECT_GT(cube[0], 200);
    EXPECT_LT(cube[1], 30);
    EXPECT_LT(cube[2], 30);
    int inside = 0, outside = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            if (White(x, y)) (x >= 30 && x < 170 && y >= 85 && y < 115 ? inside : outside)++;
        }
    }
    EXPECT_GT(inside, 150);
    EXPECT_EQ(outside, 0);
    // The cube and the label's run.
    EXPECT_EQ(backend_->lastStats().drawCalls, 2);

    // The statistics panel darkens the top-left corner and writes over it.
    label.SetEnabled(false);
    backend_->showStats = true;
    Render();
    const Rgba corner = At(12, kHeight - 12);
    EXPECT_LT(corner[2], 100) << "the background there is 153 blue";
    int panelText = 0;
    for (int y = kHeight - 40; y < kHeight; ++y) {
        for (int x = 0; x < 100; ++x) panelText += White(x, y) ? 1 : 0;
    }
    EXPECT_GT(panelText, 40);
}

// The atlas alone needs a current context and a font, but no pass, engine or frame, so the surface
// can be tiny.
class GlGlyphAtlasTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        context_ = engine::HiddenGlContext::Create(16, 16, &why);
        if (!context_) GTEST_SKIP() << "no GL context: " << why;
        font_ = Font::Default();
        ASSERT_TRUE(font_);
    }
    std::unique_ptr<engine::HiddenGlContext> context_;
    std::shared_ptr<Font> font_;
};

TEST_F(GlGlyphAtlasTest, CachesBySnappedSizeFillsUpAndStartsOver) {
    GlGlyphAtlas atlas(64);
    ASSERT_TRUE(atlas.Init());
    const GlGlyphAtlas::Glyph* a = atlas.Find(*font_, 'A', 20.0f);
    ASSERT_NE(a, nullptr);
    EXPECT_GT(a->width, 5);
    EXPECT_LT(a->yOffset, 0);  // the top is above the baseline
    // The same entry comes back, as 20.2 snaps to 20; 20.5 gets an entry of its own.
    EXPECT_EQ(atlas.Find(*font_, 'A', 20.2f), a);
    EXPECT_NE(atlas.Find(*font_, 'A', 20.5f), a);
    // A space has an entry without a bitmap, which is not the same as the null that means no room.
    EXPECT_EQ(atlas.Find(*font_, ' ', 20.0f)->width, 0);

    // 64 × 64 texels hold a handful of 20-pixel capitals, not the alphabet.
    int placed = 0;
    bool full = false;
    // Stops at the first letter that finds no room; it starts from B, since A is already cached.
    for (uint32_t cp = 'B'; cp <= 'Z' && !full; ++cp) {
        full = atlas.Find(*font_, cp, 20.0f) == nullptr;
        placed += full ? 0 : 1;
    }
    EXPECT_TRUE(full);
    EXPECT_GT(placed, 3);
    // Find returns null when full rather than clearing by itself; after Clear the last letter fits
    // again.
    atlas.Clear();
    EXPECT_EQ(atlas.glyphCount(), 0u);
    EXPECT_NE(atlas.Find(*font_, 'Z', 20.0f), nullptr);
}

}  // namespace

// A loading screen: an opaque image stretched over the whole canvas hides the world, so the
// world's passes are skipped (only the UI's call is made) and the picture is the image's colour.
// Once it lets the world through (translucent), the cube is drawn again.
TEST_F(GlUiEndToEndTest, AnOpaqueScreenWideImageHidesTheWorldAndSkipsItsPasses) {
    engine::Camera& camera = AddCameraAndRedCube();

    auto& root = engine::GameObject::Create<engine::RectTransform>("Canvas");
    root.AddComponent<engine::Canvas>();
    auto& go = engine::GameObject::Create<engine::RectTransform>("Background", &root.transform());
    auto& rt = *go.transformAs<engine::RectTransform>();
    // Anchors in opposite corners and no size delta stretch the image over the canvas at any
    // resolution.
    rt.SetAnchorMin({0.0f, 0.0f});
    rt.SetAnchorMax({1.0f, 1.0f});
    rt.SetSizeDelta({0.0f, 0.0f});
    auto& image = go.AddComponent<engine::Image>();
    image.color = {0.0f, 1.0f, 0.0f, 1.0f};
    const glm::vec3 centre = camera.WorldToScreenPoint({0, 0, 0});
    const int cx = static_cast<int>(centre.x), cy = static_cast<int>(centre.y);

    Render();
    EXPECT_EQ(At(cx, cy), (Rgba{0, 255, 0, 255}));
    EXPECT_EQ(At(1, 1), (Rgba{0, 255, 0, 255}));
    EXPECT_EQ(backend_->lastStats().drawCalls, 1) << "the image only: no sky, shadow or cube";

    // Half transparent, the image no longer hides the world, so that must be drawn again: red
    // should come through at about 127 of 255.
    image.color = {0.0f, 1.0f, 0.0f, 0.5f};
    Render();
    const Rgba through = At(cx, cy);
    EXPECT_GT(through[0], 100) << "the red cube shows through";
    EXPECT_EQ(backend_->lastStats().drawCalls, 2) << "the cube and the image";
}
