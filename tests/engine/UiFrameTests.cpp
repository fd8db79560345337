/*
 * Checks the draw data the UI hands to the renderer: order and merging of commands, glyph
 * positions in screen pixels, colours after alpha is applied, and when a frame is built at all.
 * Tests of the content set up a scene, call Build and inspect the UiFrame, whose commands cover
 * runs of shared vertex and glyph arrays. The later tests go through the render world, which asks
 * its UI source for the overlay during a tick, and where captureFrames decides whether a headless
 * run builds anything.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/render/UiFrame.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/Font.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Text.h"

namespace {

using engine::Canvas;
using engine::CanvasGroup;
using engine::CanvasSystem;
using engine::Image;
using engine::RenderWorld;
using engine::Sprite;
using engine::Text;
using engine::TextAnchor;
using engine::Texture2D;
using engine::UiDrawCommand;
using engine::UiDrawKind;
using engine::UiFrame;
using testsupport::UiTest;

class UiFrameTest : public UiTest {
protected:
    // Needs no tick: the canvases are brought up to date first, so that changes a test has just
    // made are in the frame. Commands point at textures and fonts without owning them, so those
    // have to live for as long as the result is read.
    UiFrame Build() {
        Canvas::ForceUpdateCanvases();
        UiFrame frame;
        engine().system<CanvasSystem>().BuildUiFrame(frame);
        return frame;
    }

    static std::shared_ptr<Sprite> SolidSprite(glm::vec4 rgba) {
        return Sprite::FromTexture(Texture2D::Solid(4, 4, rgba));
    }

    // Left alignment is the default, which puts the first pen at the rect's left edge.
    static Text& MakeText(engine::Transform& parent, glm::vec2 position, glm::vec2 size, std::string s,
                          int fontSize = 40, TextAnchor alignment = TextAnchor::MiddleLeft) {
        auto& text = MakeRect(parent, position, size, "Text").gameObject().AddComponent<Text>();
        text.text = std::move(s);
        text.fontSize = fontSize;
        text.alignment = alignment;
        return text;
    }

    // Commands as a compact string: "G<texture index>x<vertices>" or "T<glyphs>".
    static std::string Describe(const UiFrame& f, const std::vector<const Texture2D*>& textures) {
        std::string s;
        for (const UiDrawCommand& c : f.commands) {
            if (!s.empty()) s += ' ';
            if (c.kind == UiDrawKind::Text) {
                // Shows the glyph count alone; a test that cares about font, size or colour has to
                // look at the command itself.
                s += "T" + std::to_string(c.glyphCount);
                continue;
            }
            // Stays -1 for a texture missing from the list, so an unexpected one shows as "G-1" in
            // the failed comparison. A null entry matches images without a texture: with nullptr
            // first in the list they read "G0".
            int index = -1;
            for (size_t i = 0; i < textures.size(); ++i) {
                if (textures[i] == c.texture) index = static_cast<int>(i);
            }
            s += "G" + std::to_string(index) + "x" + std::to_string(c.vertexCount);
        }
        return s;
    }
};

// Top is created first but has the higher order, so drawing in creation order would put its image
// in the wrong place.
TEST_F(UiFrameTest, CommandsFollowCanvasOrderThenHierarchy) {
    auto red = SolidSprite({1, 0, 0, 1});
    auto blue = SolidSprite({0, 0, 1, 1});
    Canvas& top = MakeCanvas(5, 0.0f, "Top");
    Canvas& bottom = MakeCanvas(0, 0.0f, "Bottom");
    MakeImage(top.transform(), {0, 0}, {100, 100}, "TopImage").sprite = blue;
    Image& panel = MakeImage(bottom.transform(), {0, 0}, {600, 600}, "Panel");
    panel.sprite = red;
    MakeText(panel.transform(), {0, 0}, {500, 100}, "AB");  // child: over its panel
    MakeImage(bottom.transform(), {0, 0}, {50, 50}, "Later").sprite = red;

    // Null takes index 0, so red is G1 and blue G2. A simple image is two triangles, hence 6
    // vertices.
    const std::vector<const Texture2D*> textures{nullptr, red->texture().get(), blue->texture().get()};
    // The text between the two red images keeps them apart; the higher canvas comes last.
    EXPECT_EQ(Describe(Build(), textures), "G1x6 T2 G1x6 G2x6");

    // 9 is above Top's 5, so Bottom's commands move behind Top's as a block and keep their order
    // among themselves.
    bottom.sortingOrder = 9;
    EXPECT_EQ(Describe(Build(), textures), "G2x6 G1x6 T2 G1x6");
}

TEST_F(UiFrameTest, ConsecutiveImagesOfOneTextureShareACommand) {
    auto atlas = std::make_shared<Texture2D>(8, 8);
    auto left = Sprite::Create(atlas, engine::Rect{0, 0, 4, 8});
    auto right = Sprite::Create(atlas, engine::Rect{4, 0, 4, 8});
    auto other = SolidSprite({0, 1, 0, 1});
    Canvas& canvas = MakeCanvas();
    for (int i = 0; i < 200; ++i) {
        // Even numbers take the right half and odd ones the left, so neighbours differ in sprite
        // but not in texture. They still share a command because merging goes by texture.
        MakeImage(canvas.transform(), {i, 0}, {10, 10}).sprite = i % 2 ? left : right;
    }
    MakeImage(canvas.transform(), {0, 0}, {10, 10});  // plain: white
    MakeImage(canvas.transform(), {0, 0}, {10, 10});
    MakeImage(canvas.transform(), {0, 0}, {10, 10}).sprite = other;

    const UiFrame f = Build();
    // 200 atlas images give 1200 vertices, two plain ones 12 and the last one 6, together 1218. A
    // change of texture starts a new command.
    EXPECT_EQ(Describe(f, {nullptr, atlas.get(), other->texture().get()}), "G1x1200 G0x12 G2x6");
    ASSERT_EQ(f.vertices.size(), 1218u);
    // Sprites of one atlas sample their own half of it.
    for (size_t i = 0; i < 6; ++i) {
        // The right sprite starts at texel 4 of 8, which is u = 0.5; the second image, number 1,
        // uses the left half.
        EXPECT_GE(f.vertices[i].uv.x, 0.5f) << i;  // first image: the right half
        EXPECT_LE(f.vertices[6 + i].uv.x, 0.5f) << i;
    }
}

TEST_F(UiFrameTest, GlyphPensAreScreenPixelsAtTheCanvasScale) {
    engine::Screen::SetSize(540, 960);  // canvas scale 0.5
    // A bare Text has no font set, so this is the fallback font that the labels below use too; the
    // check of c.font relies on that.
    const engine::Font& font = *Text().activeFont();
    Canvas& canvas = MakeCanvas();
    // Centre of the screen; the rect spans 400 × 100 canvas units around it.
    auto& holder = MakeRect(canvas.transform(), {0, 0}, {400, 100}, "Holder");
    Text& left = MakeText(holder, {0, 0}, {400, 100}, "HELLO", 40, TextAnchor::MiddleLeft);

    UiFrame f = Build();
    ASSERT_EQ(f.commands.size(), 1u);
    const UiDrawCommand& c = f.commands[0];
    EXPECT_EQ(c.kind, UiDrawKind::Text);
    EXPECT_EQ(c.font, &font);
    // Font size 40 at canvas scale 0.5 gives 20 pixels. The measurements below therefore ask the
    // font for size 20, not 40.
    EXPECT_FLOAT_EQ(c.pixelSize, 20.0f);
    EXPECT_EQ(c.color, left.color);
    ASSERT_EQ(c.glyphCount, 5u);
    EXPECT_EQ(f.glyphs[0].codepoint, static_cast<uint32_t>('H'));
    // The rect's left edge is at 270 - 200 × 0.5 pixels.
    EXPECT_NEAR(f.glyphs[0].pen.x, 170.0f, 1e-3f);
    // Pens advance in pixels of the 20-pixel font; one baseline inside the rect's middle.
    EXPECT_NEAR(f.glyphs[1].pen.x - f.glyphs[0].pen.x, font.Advance('H', 20) + font.Kerning('H', 'E', 20),
                1e-3f);
    // y grows upwards and the rect's middle is at 480. Half its height is 100 × 0.5 / 2 = 25
    // pixels, and the baseline lies in the lower half because the letters rise above it.
    for (const auto& g : f.glyphs) {
        EXPECT_FLOAT_EQ(g.pen.y, f.glyphs[0].pen.y);
        EXPECT_GT(g.pen.y, 480.0f - 25.0f);
        EXPECT_LT(g.pen.y, 480.0f);
    }

    left.alignment = TextAnchor::MiddleCenter;
    f = Build();
    ASSERT_EQ(f.glyphs.size(), 5u);
    const float width = font.MeasureText("HELLO", 20);
    // Centring splits the measured width evenly around the screen's middle, 540 / 2 = 270.
    EXPECT_NEAR(f.glyphs[0].pen.x, 270.0f - width / 2, 1e-2f);

    // A scaled parent scales the text on screen, and its pixel size with it.
    holder.SetLocalScale({2, 2, 1});
    f = Build();
    ASSERT_EQ(f.commands.size(), 1u);
    // 40 × 0.5 × 2 = 40 pixels. The holder is centred, so the middle stays at 270 while the run is
    // as wide as the font measures it at the new size.
    EXPECT_FLOAT_EQ(f.commands[0].pixelSize, 40.0f);
    EXPECT_NEAR(f.glyphs[0].pen.x, 270.0f - font.MeasureText("HELLO", 40) / 2, 1e-2f);
}

// A text command carries one font, one pixel size and one colour. AB and CD agree in these and
// merge into four glyphs although they stand apart; EF differs in size, and GH from EF in colour
// alone.
TEST_F(UiFrameTest, TextsOfOneLookMergeAndOthersDoNot) {
    Canvas& canvas = MakeCanvas();
    MakeText(canvas.transform(), {0, 0}, {400, 100}, "AB");
    MakeText(canvas.transform(), {0, 200}, {400, 100}, "CD");
    MakeText(canvas.transform(), {0, 400}, {400, 100}, "EF", 20);
    Text& red = MakeText(canvas.transform(), {0, 600}, {400, 100}, "GH", 20);
    red.color = {1, 0, 0, 1};
    EXPECT_EQ(Describe(Build(), {nullptr}), "T4 T2 T2");
}

TEST_F(UiFrameTest, ShadowAndOutlineRunsComeBeneathTheText) {
    engine::Screen::SetSize(540, 960);  // canvas scale 0.5: offsets in canvas units halve on screen
    Canvas& canvas = MakeCanvas();
    Text& label = MakeText(canvas.transform(), {0, 0}, {400, 100}, "AB");
    label.color = {1, 0, 0, 0.8f};
    label.shadowColor = {0, 0, 1, 0.5f};
    label.shadowOffset = {4, -6};
    label.outlineColor = {1, 1, 1, 1};
    label.outlineWidth = 2;

    const UiFrame f = Build();
    EXPECT_EQ(Describe(f, {nullptr}), "T2 T16 T2") << "shadow, the eight outline copies, the text";
    ASSERT_EQ(f.commands.size(), 3u);
    ASSERT_EQ(f.glyphs.size(), 20u);
    // 0.5 × 0.8 = 0.4 for the shadow and 1 × 0.8 = 0.8 for the outline, so the effects fade along
    // with a translucent label.
    EXPECT_EQ(f.commands[0].color, glm::vec4(0, 0, 1, 0.4f)) << "the label's alpha applied";
    EXPECT_EQ(f.commands[1].color, glm::vec4(1, 1, 1, 0.8f));
    EXPECT_EQ(f.commands[2].color, label.color);
    for (const UiDrawCommand& c : f.commands) {
        EXPECT_EQ(c.font, f.commands[2].font);
        EXPECT_EQ(c.pixelSize, f.commands[2].pixelSize);
    }

    // The last command is the plain text, and the other runs are measured against it, so no
    // absolute pen position is needed. The pointer stays valid because f is not changed after
    // this.
    const engine::UiGlyph* text = &f.glyphs[f.commands[2].firstGlyph];
    auto expectAt = [&](uint32_t first, glm::vec2 offset, const std::string& what) {
        for (uint32_t i = 0; i < 2; ++i) {
            const engine::UiGlyph& g = f.glyphs[first + i];
            EXPECT_EQ(g.codepoint, text[i].codepoint) << what;
            EXPECT_NEAR(g.pen.x - text[i].pen.x, offset.x, 1e-3f) << what;
            EXPECT_NEAR(g.pen.y - text[i].pen.y, offset.y, 1e-3f) << what;
        }
    };
    // The offset (4, -6) in canvas units is (2, -3) pixels at scale 0.5.
    expectAt(f.commands[0].firstGlyph, {2, -3}, "shadow");
    const float d = 0.70710678f;  // one screen pixel along a diagonal
    // Directions run counter-clockwise from the right. Width 2 at scale 0.5 is one pixel, and the
    // diagonals use √½ per axis so that they are one pixel long as well. Copy k takes glyphs 2k
    // and 2k + 1 of the outline run.
    const glm::vec2 compass[8] = {{1, 0}, {d, d}, {0, 1}, {-d, d}, {-1, 0}, {-d, -d}, {0, -1}, {d, -d}};
    for (uint32_t k = 0; k < 8; ++k) expectAt(f.commands[1].firstGlyph + 2 * k, compass[k], "outline " + std::to_string(k));

    // A clear effect colour, a zero width or a zero offset: no run.
    label.shadowColor.a = 0;
    // Here the shadow has an offset but no alpha, and the outline a colour but no width. The
    // second round swaps this, so that each of the four conditions has to suppress its run by
    // itself.
    label.outlineWidth = 0;
    EXPECT_EQ(Describe(Build(), {nullptr}), "T2");
    label.shadowColor.a = 1;
    label.shadowOffset = {0, 0};
    label.outlineWidth = 1;
    label.outlineColor.a = 0;
    EXPECT_EQ(Describe(Build(), {nullptr}), "T2");
}

TEST_F(UiFrameTest, CanvasGroupAlphaReachesVerticesAndTextColours) {
    Canvas& canvas = MakeCanvas();
    Image& panel = MakeImage(canvas.transform(), {0, 0}, {600, 600}, "Panel");
    // The image's alpha multiplies with the group's, 0.8 × 0.5 = 0.4, and lands in the vertices.
    // The label, a child of the panel, gets 1 × 0.5, and text carries it in the command's colour.
    panel.color = {1, 1, 1, 0.8f};
    auto& group = panel.gameObject().AddComponent<CanvasGroup>();
    group.SetAlpha(0.5f);
    Text& label = MakeText(panel.transform(), {0, 0}, {400, 100}, "Hi");
    label.color = {1, 1, 0, 1};

    UiFrame f = Build();
    ASSERT_EQ(f.commands.size(), 2u);
    ASSERT_EQ(f.vertices.size(), 6u);
    for (const auto& v : f.vertices) EXPECT_FLOAT_EQ(v.color.a, 0.4f);
    EXPECT_EQ(f.commands[1].color, glm::vec4(1, 1, 0, 0.5f));

    // At zero alpha the group's content is left out altogether, not sent as transparent geometry.
    group.SetAlpha(0.0f);
    f = Build();
    EXPECT_TRUE(f.commands.empty());
    EXPECT_TRUE(f.vertices.empty());
    EXPECT_TRUE(f.glyphs.empty());
}

// One scene holds a different reason for drawing nothing in each object, so a single stray command
// points to a rule that failed.
TEST_F(UiFrameTest, HiddenDisabledEmptyAndClearGraphicsDrawNothing) {
    Canvas& canvas = MakeCanvas();
    MakeImage(canvas.transform(), {0, 0}, {50, 50}, "Inactive").gameObject().SetActive(false);
    MakeImage(canvas.transform(), {0, 0}, {50, 50}, "Disabled").SetEnabled(false);
    MakeImage(canvas.transform(), {0, 0}, {50, 50}, "Clear").color.a = 0.0f;
    Image& empty = MakeImage(canvas.transform(), {0, 0}, {50, 50}, "EmptyFill");
    empty.type = Image::Type::Filled;
    empty.SetFillAmount(0.0f);
    MakeText(canvas.transform(), {0, 0}, {400, 100}, "");
    // Spaces move the pen but have nothing to draw, so a text made of them yields no glyphs and no
    // empty command.
    MakeText(canvas.transform(), {0, 0}, {400, 100}, "   ");
    MakeText(canvas.transform(), {0, 0}, {400, 100}, "Off").SetEnabled(false);
    Canvas& off = MakeCanvas(3, 0.0f, "OffCanvas");
    // The image itself is active and enabled; its canvas, disabled below, is what hides it.
    MakeImage(off.transform(), {0, 0}, {50, 50});
    off.SetEnabled(false);

    const UiFrame f = Build();
    EXPECT_TRUE(f.commands.empty());
    EXPECT_TRUE(f.vertices.empty());
    EXPECT_TRUE(f.glyphs.empty());
}

TEST_F(UiFrameTest, TheRenderWorldGetsTheOverlayWhicheverComesFirst) {
    MakeImage(MakeCanvas().transform(), {0, 0}, {50, 50});
    auto& world = engine().system<RenderWorld>();  // after the canvas system
    // Has to be set before the tick: a headless world builds no frame otherwise, and there would
    // be no overlay to look at.
    world.captureFrames = true;
    Tick();
    EXPECT_EQ(world.uiSource(), engine().findSystem<CanvasSystem>());
    ASSERT_EQ(world.lastFrame().ui.commands.size(), 1u);
    EXPECT_EQ(world.lastFrame().ui.vertices.size(), 6u);
}

// The null backend draws nothing, so headless ticks build no frame and no overlay; what the game
// reads still runs: layout (a button that a layout group moves takes the tap where it was put)
// and the camera's matrices.
TEST_F(UiFrameTest, AHeadlessTickBuildsNothingButLaysOutAndHitTests) {
    // Counts the requests and passes them on to the real canvas system, so the captured overlay
    // still has its content. `canvases` has to be set before the first build.
    struct CountingSource : engine::UiFrameSource {
        CanvasSystem* canvases = nullptr;
        int builds = 0;
        void BuildUiFrame(UiFrame& out) override {
            ++builds;
            canvases->BuildUiFrame(out);
        }
    } source;
    auto& world = engine().system<RenderWorld>();
    source.canvases = &engine().system<CanvasSystem>();
    // Comes after both systems exist, so it replaces the canvas system as the world's source.
    world.SetUiSource(&source);
    auto& cameraObject = engine::GameObject::Create("Camera");
    cameraObject.transform().SetPosition({0, 0, -10});
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    auto& cube = engine::GameObject::Create("Cube");
    cube.AddComponent<engine::MeshFilter>(engine::Mesh::Primitive(engine::PrimitiveType::Cube));
    auto& cubeRenderer = cube.AddComponent<engine::MeshRenderer>();
    Canvas& canvas = MakeCanvas();
    // A row across the screen: a 700-unit spacer, then the button, from the left edge.
    engine::RectTransform& row = MakeRect(canvas.transform(), {0, 0}, {1080, 200}, "Row");
    auto& group = row.gameObject().AddComponent<engine::HorizontalLayoutGroup>();
    // The children keep their own sizes and no spare width is shared out, so the button ends up at
    // x 700 to 900.
    group.childControlWidth = group.childControlHeight = false;
    group.childForceExpandWidth = group.childForceExpandHeight = false;
    MakeRect(row, {0, 0}, {700, 200}, "Spacer");
    Image& image = MakeImage(row, {0, 0}, {200, 200}, "Button");  // centred until laid out
    int clicks = 0;
    image.gameObject().AddComponent<engine::Button>().onClick.AddListener([&clicks] { ++clicks; });

    Tick(2);
    // Before layout the button covered x 440 to 640, so a hit test on stale positions would count
    // this tap. Now the spacer is here, which has no graphic to hit.
    Tap({540, 960});  // where it stood before layout: nothing
    Tap({800, 960});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(world.framesBuilt(), 0);
    EXPECT_EQ(source.builds, 0);
    EXPECT_TRUE(world.lastFrame().cameras.empty());
    EXPECT_FALSE(cubeRenderer.isVisible());
    // The camera stands ten units back on z and looks at the origin, which therefore falls on the
    // middle of the screen.
    const glm::vec3 centre = camera.WorldToScreenPoint({0, 0, 0});
    EXPECT_NEAR(centre.x, 540.0f, 0.5f);
    EXPECT_NEAR(centre.y, 960.0f, 0.5f);

    // A capture asked for builds the frame, overlay included, from the next tick on.
    world.captureFrames = true;
    Tick();
    EXPECT_EQ(world.framesBuilt(), 1);
    EXPECT_EQ(source.builds, 1);
    // One camera that sees one cube, and one image on the canvas: the row and the spacer are bare
    // rects and add no command.
    ASSERT_EQ(world.lastFrame().cameras.size(), 1u);
    EXPECT_EQ(world.lastFrame().cameras[0].items.size(), 1u);
    EXPECT_EQ(world.lastFrame().ui.commands.size(), 1u);
    EXPECT_TRUE(cubeRenderer.isVisible());

    // Off again: the frame and visibility it left are cleared, not kept stale.
    world.captureFrames = false;
    Tick();
    // The count stays at 1: clearing the old frame does not count as building one.
    EXPECT_EQ(world.framesBuilt(), 1);
    EXPECT_TRUE(world.lastFrame().cameras.empty());
    EXPECT_FALSE(cubeRenderer.isVisible());
    // `source` lives on this function's stack, while the engine belongs to the fixture and
    // outlives it, so the world has to let go of the pointer here.
    world.SetUiSource(nullptr);
}

TEST(UiFrameHook, ACanvasSystemMadeAfterTheWorldHooksOnAtOnceButKeepsAnotherSource) {
    {
        engine::Engine e;
        auto& world = e.system<RenderWorld>();
        auto& canvases = e.system<CanvasSystem>();
        EXPECT_EQ(world.uiSource(), &canvases);
    }
    // Declared before the second engine and so destroyed after it; the world's pointer to it does
    // not dangle while that engine shuts down.
    struct OtherSource : engine::UiFrameSource {
        void BuildUiFrame(UiFrame&) override {}
    } other;
    engine::Engine e;
    auto& world = e.system<RenderWorld>();
    world.SetUiSource(&other);
    // Creating the canvas system and then ticking are both occasions to hook on, and at neither
    // may it displace a source that is already set.
    e.system<CanvasSystem>();
    e.Tick(1.0f / 60.0f);
    EXPECT_EQ(world.uiSource(), &other);
    world.SetUiSource(nullptr);
}

}  // namespace
