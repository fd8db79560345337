/*
 * Renders small scenes through the OpenGL backend and judges them by pixels read back and by the
 * backend's frame counters. A test builds a camera, lights and boxes through the fixture, calls
 * Render, and only then probes with At or AtWorld, which read the copy taken by that call. Most
 * probes compare broad differences, such as lit against shaded or red against green, so they
 * tolerate shading details. The draw call counts pin down how items are grouped into calls.
 */
#include <cmath>
#include <memory>
#include <string>

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/GlContext.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/GlRenderBackend.h"
#include "support/GlSceneTest.h"

using namespace engine;

namespace {

constexpr int kWidth = 160;
constexpr int kHeight = 120;
// Reads back as 51, 102, 153 (0.2, 0.4 and 0.6 of 255), the numbers the probes below compare with.
const glm::vec4 kBackground{0.2f, 0.4f, 0.6f, 1.0f};

using testsupport::Rgb;
using testsupport::Distance;

// Renders small scenes through the real GL path and reads the pixels back.
class GlRenderBackendTest : public testsupport::GlSceneTest {
protected:
    GlRenderBackendTest() : GlSceneTest(kWidth, kHeight) {}

    Camera& MakeCamera(const glm::vec3& position, const glm::vec3& lookAt = {0, 0, 0}) {
        return GlSceneTest::MakeCamera(position, lookAt, kBackground);
    }
    // Renders one frame and reads it.
    void Render() {
        // Tick draws the frame and ReadBack copies its pixels, so the order matters: swapped, the
        // probes would miss the frame just drawn.
        Tick();
        ReadBack();
    }
};

TEST_F(GlRenderBackendTest, ClearsToTheBackgroundAndDrawsALitRedCube) {
    Camera& camera = MakeCamera({0, 0, -6});
    MakeSun({0, 0, 0});  // shines along +Z, straight onto the cube's face towards the camera
    MakeBox({0, 0, 0}, glm::vec3(2.0f), MakeMaterial(ShaderKind::Lit, {1, 0, 0, 1}));
    Render();

    Rgb corner = At(1, 1);
    EXPECT_LE(Distance(corner, {51, 102, 153}), 3) << corner.r << " " << corner.g << " " << corner.b;
    Rgb centre = AtWorld(camera, {0, 0, 0});
    EXPECT_GT(centre.r, 200);
    EXPECT_LT(centre.g, 30);
    EXPECT_LT(centre.b, 30);
    EXPECT_EQ(backend().lastStats().instances, 1);
    EXPECT_EQ(backend().lastStats().triangles, 12);
}

// A colour set in a property block must not split the batch: the 500 boxes share one material and
// differ in colour, yet stay within a few instanced calls.
TEST_F(GlRenderBackendTest, FiveHundredColouredCubesShareAFewCalls) {
    Camera& camera = MakeCamera({0, 0, -30});
    MakeSun({30, 20, 0}, LightShadows::Soft);
    auto material = MakeMaterial(ShaderKind::Lit, {1, 1, 1, 1});
    MeshRenderer* green = nullptr;
    for (int i = 0; i < 500; ++i) {
        // 25 columns by 20 rows. Box 262 is column 12 of row 10, which puts the green one at the
        // origin; box 12 is at (0, -10), where the red probe looks.
        glm::vec3 p(static_cast<float>(i % 25) - 12.0f, static_cast<float>(i / 25) - 10.0f, 0.0f);
        MeshRenderer& r = MakeBox(p, glm::vec3(0.8f), material);
        MaterialPropertyBlock block;
        block.SetColor("_Color", i == 262 ? glm::vec4(0, 1, 0, 1) : glm::vec4(1, 0.2f, 0.2f, 1));
        r.SetPropertyBlock(block);
        if (i == 262) green = &r;
    }
    Render();

    const gl::FrameStats& stats = backend().lastStats();
    EXPECT_EQ(stats.instances, 500);
    EXPECT_EQ(stats.triangles, 500 * 12);
    EXPECT_LE(stats.drawCalls, 3);  // the cubes, and their shadows
    Rgb g = AtWorld(camera, green->transform().position());
    EXPECT_GT(g.g, g.r + 60) << g.r << " " << g.g << " " << g.b;
    Rgb red = AtWorld(camera, {0, -10, 0});
    EXPECT_GT(red.r, red.g + 60) << red.r << " " << red.g << " " << red.b;
}

TEST_F(GlRenderBackendTest, ItemsWithTheirOwnMaterialsEachGetACall) {
    Camera& camera = MakeCamera({0, 0, -30});
    const int counts[] = {10, 80};  // a few groups, and more than the grouping keeps in its list
    for (int n : counts) {
        // Copies the list first, because destroying objects while walking the world's own list
        // could change it underfoot.
        for (auto* r : std::vector<Renderer*>(world().renderers().begin(), world().renderers().end())) {
            Destroy(r->gameObject());
        }
        // Runs a frame between the destroys and the new boxes, so that the counts below cover the
        // new ones alone.
        Tick();
        for (int i = 0; i < n; ++i) {
            glm::vec3 p(static_cast<float>(i % 10) * 2.0f - 9.0f, static_cast<float>(i / 10) * 2.0f - 8.0f, 0.0f);
            MakeBox(p, glm::vec3(1.0f), MakeMaterial(ShaderKind::Unlit, {1, 1, 0, 1}));
        }
        Render();
        EXPECT_EQ(backend().lastStats().instances, n);
        // Materials that look alike are still separate objects, so each box costs one call; the
        // test adds no light, so no shadow calls come on top.
        EXPECT_EQ(backend().lastStats().drawCalls, n);
        Rgb last = AtWorld(camera, {static_cast<float>((n - 1) % 10) * 2.0f - 9.0f, static_cast<float>((n - 1) / 10) * 2.0f - 8.0f, 0});
        EXPECT_GT(last.g, 200) << n;
    }
}

TEST_F(GlRenderBackendTest, ABoxShadowsTheGroundUnderIt) {
    Camera& camera = MakeCamera({0, 8, -12});
    MakeSun({90, 0, 0}, LightShadows::Soft);  // straight down
    MakeBox({0, 0, 0}, glm::vec3(3, 1, 3), MakeMaterial(ShaderKind::Lit, {1, 1, 1, 1}), PrimitiveType::Plane);
    MakeBox({0, 3, 0}, glm::vec3(2.0f), MakeMaterial(ShaderKind::Lit, {0.3f, 0.3f, 1, 1}));
    Render();

    // The box spans x and z from -1 to 1 with its underside at y 2, so under a vertical sun it
    // shades the origin and leaves (4, 3) lit. The camera's line to the origin is at y 0.67 where
    // it passes z -1, below the box, so the shaded probe is in view.
    Rgb shade = AtWorld(camera, {0, 0, 0});
    Rgb sun = AtWorld(camera, {4, 0, 3});
    EXPECT_GT(sun.r, shade.r + 40) << "lit " << sun.r << ", under the box " << shade.r;
    EXPECT_NE(Distance(sun, {51, 102, 153}), 0) << "the probe missed the ground";
}

// The camera looks straight down (screen up = +Z) and the sun stands low in the +Z sky: a tower
// just past the top edge of the screen, never drawn by the camera, still shades the ground in view.
TEST_F(GlRenderBackendTest, ATowerOutsideTheViewStillShadowsTheGround) {
    Camera& camera = MakeCamera({0, 20, 0});
    // Looking straight down, the world's up axis cannot settle which way the screen turns, so the
    // rotation is set by angles instead.
    camera.transform().SetEulerAngles({90, 0, 0});
    MakeSun({45, 180, 0}, LightShadows::Soft);
    MakeBox({0, 0, 0}, glm::vec3(4, 1, 4), MakeMaterial(ShaderKind::Lit, {1, 1, 1, 1}), PrimitiveType::Plane);
    MeshRenderer& tower = MakeBox({0, 5, 14}, glm::vec3(2, 10, 2), MakeMaterial(ShaderKind::Lit, {0.3f, 0.3f, 1, 1}));
    Render();
    // With the tower in view the test would prove nothing about casters outside it, so a failure
    // here ends the test.
    ASSERT_FALSE(tower.isVisible()) << "the tower is meant to stand outside the view";

    // The top of the tower (y 10, z 13..15) falls on z 3..5; its whole shadow runs z 3..15.
    Rgb shade = AtWorld(camera, {0, 0, 7});
    // Same z as the shaded probe but at x 6, clear of the shadow, which is as wide as the tower: x
    // -1 to 1.
    Rgb sun = AtWorld(camera, {6, 0, 7});
    EXPECT_NE(Distance(sun, {51, 102, 153}), 0) << "the probe missed the ground";
    EXPECT_GT(sun.r, shade.r + 40) << "lit " << sun.r << ", in the tower's shadow " << shade.r;
}

// The same tower as a stack of slabs, each with a mesh of its own: more distinct meshes than the
// shadow pass groups by list, so it sorts them instead; the shadow must not change.
TEST_F(GlRenderBackendTest, ATowerOfManyMeshesOutsideTheViewStillShadowsTheGround) {
    Camera& camera = MakeCamera({0, 20, 0});
    camera.transform().SetEulerAngles({90, 0, 0});
    MakeSun({45, 180, 0}, LightShadows::Soft);
    MakeBox({0, 0, 0}, glm::vec3(4, 1, 4), MakeMaterial(ShaderKind::Lit, {1, 1, 1, 1}), PrimitiveType::Plane);
    auto stone = MakeMaterial(ShaderKind::Lit, {0.3f, 0.3f, 1, 1});
    constexpr int kSlabs = 80;
    for (int i = 0; i < kSlabs; ++i) {
        GameObject& go = GameObject::Create("Slab");
        // Each slab is 10 / 80 = 0.125 high. Centres run from 0.0625 to 9.9375, so the stack fills
        // y 0 to 10 like the single tower.
        go.transform().SetPosition({0, (static_cast<float>(i) + 0.5f) * 10.0f / kSlabs, 14});
        go.transform().SetLocalScale({2, 10.0f / kSlabs, 2});
        // A new mesh per slab is what makes them distinct; the shared material gives no other
        // reason to split the calls.
        go.AddComponent<MeshFilter>(Mesh::CreatePrimitive(PrimitiveType::Cube));
        go.AddComponent<MeshRenderer>().SetSharedMaterial(stone);
    }
    Render();

    Rgb shade = AtWorld(camera, {0, 0, 7});
    Rgb sun = AtWorld(camera, {6, 0, 7});
    EXPECT_GT(sun.r, shade.r + 40) << "lit " << sun.r << ", in the tower's shadow " << shade.r;
    EXPECT_GE(backend().lastStats().drawCalls, kSlabs) << "one shadow call per distinct mesh";
}

// One way of filling half a pie, with the sides it should cover. Angle 0 points up and 90 right,
// as the cases show.
struct RadialCase {
    const char* name;
    float startAngle;
    bool clockwise;
    bool invert;
    // Expected coverage at the probes right, left, up, down of the centre (each a little off its
    // axis, so that every half-pie covers exactly two of them).
    bool right, left, up, down;
};

class GlRadialFillTest : public GlRenderBackendTest, public ::testing::WithParamInterface<RadialCase> {};

// Going clockwise from up, the probes lie at about 73 (right), 163 (down), 253 (left) and 343
// degrees (up). A clockwise half from 0 therefore covers right and down, and one from 90 covers
// down and left; inverting or reversing the first gives left and up.
TEST_P(GlRadialFillTest, HalfFillCoversTheExpectedSide) {
    const RadialCase& c = GetParam();
    Camera& camera = MakeCamera({0, 0, -10});
    // Black behind a white sprite, so the red channel alone tells covered from uncovered.
    camera.backgroundColor = {0, 0, 0, 1};
    GameObject& go = GameObject::Create("Marker");
    auto& sr = go.AddComponent<SpriteRenderer>();
    sr.sprite = Sprite::FromTexture(Texture2D::Solid(8, 8, glm::vec4(1.0f)));
    sr.SetSize({4, 4});
    sr.SetSharedMaterial(MakeMaterial(ShaderKind::RadialFill, {1, 1, 1, 1}));
    MaterialPropertyBlock block;
    block.SetFloat("_Fill", 0.5f);
    block.SetFloat("_StartAngle", c.startAngle);
    block.SetFloat("_Clockwise", c.clockwise ? 1.0f : 0.0f);
    block.SetFloat("_Invert", c.invert ? 1.0f : 0.0f);
    block.SetFloat("_Softness", 0.02f);
    sr.SetPropertyBlock(block);
    Render();

    const struct {
        const char* where;
        glm::vec3 point;
        bool covered;
    } probes[] = {{"right", {1, 0.3f, 0}, c.right},
                  {"left", {-1, -0.3f, 0}, c.left},
                  {"up", {-0.3f, 1, 0}, c.up},
                  {"down", {0.3f, -1, 0}, c.down}};
    for (const auto& p : probes) {
        Rgb px = AtWorld(camera, p.point);
        if (p.covered) {
            EXPECT_GT(px.r, 200) << p.where;
        } else {
            EXPECT_LT(px.r, 40) << p.where;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, GlRadialFillTest,
                         ::testing::Values(RadialCase{"ClockwiseFromUp", 0, true, false, true, false, false, true},
                                           RadialCase{"Inverted", 0, true, true, false, true, true, false},
                                           RadialCase{"CounterClockwise", 0, false, false, false, true, true, false},
                                           RadialCase{"FromRight", 90, true, false, false, true, false, true}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(GlRenderBackendTest, FogPullsFarObjectsTowardsTheFogColour) {
    Camera& camera = MakeCamera({0, 0, 0}, {0, 0, 0});
    camera.farClipPlane = 500;
    camera.backgroundColor = {0, 0, 0, 1};
    RenderSettings& s = world().settings;
    s.fog = true;
    s.fogColor = {0, 0, 1, 1};
    // The near box's face is at z 9, before the fog starts. The far one's is at 135, (135 - 20) /
    // 180 = 0.64 of the way through on a linear ramp, so some white is left.
    s.fogStart = 20;
    s.fogEnd = 200;
    auto white = MakeMaterial(ShaderKind::Unlit, {1, 1, 1, 1});
    MakeBox({-2, 0, 10}, glm::vec3(2.0f), white);
    MakeBox({30, 0, 150}, glm::vec3(30.0f), white);
    Render();

    const Rgb fog{0, 0, 255};
    Rgb nearPx = AtWorld(camera, {-2, 0, 9});
    Rgb farPx = AtWorld(camera, {30, 0, 135});
    EXPECT_GT(nearPx.r, 240);
    EXPECT_LT(Distance(farPx, fog), Distance(nearPx, fog) - 100);
    EXPECT_GT(farPx.r, 20) << "the far box is not all fog either";
}

TEST_F(GlRenderBackendTest, EditedTexturesAndMeshesAreUploadedAgain) {
    Camera& camera = MakeCamera({0, 0, -10});
    GameObject& go = GameObject::Create("Sign");
    auto& sr = go.AddComponent<SpriteRenderer>();
    auto texture = Texture2D::Solid(4, 4, glm::vec4(1, 0, 0, 1));
    sr.sprite = Sprite::FromTexture(texture);
    sr.SetSize({4, 4});
    auto mesh = Mesh::CreatePrimitive(PrimitiveType::Cube);
    MeshRenderer& box = MakeBox({0, 0, 0}, glm::vec3(1.0f), MakeMaterial(ShaderKind::Unlit, {0, 1, 0, 1}));
    // Replaces the mesh the box came with by one the test holds, so that its vertices can be
    // edited later.
    box.GetComponent<MeshFilter>()->mesh = mesh;
    box.transform().SetPosition({-3, 0, 0});
    Render();
    EXPECT_GT(AtWorld(camera, {0, 0, 0}).r, 200);
    EXPECT_GT(AtWorld(camera, {-3, 0, -0.5f}).g, 200);
    EXPECT_LT(AtWorld(camera, {-3, 1.5f, -0.5f}).g, 150) << "above the small box is background";

    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) texture->SetPixel(x, y, glm::vec4(0, 0, 1, 1));
    }
    // Ends the pixel edits: the next frame must pick up the new contents although the texture
    // object is the same.
    texture->Apply();
    std::vector<glm::vec3> grown = mesh->vertices();
    // The half-size goes from 0.5 to 2, so the front face moves to z -2 and the top to y 2, which
    // takes in the probe at (-3, 1.5, -2).
    for (glm::vec3& v : grown) v *= 4.0f;
    mesh->SetVertices(std::move(grown));
    Render();
    Rgb sign = AtWorld(camera, {0, 0, 0});
    EXPECT_GT(sign.b, 200);
    EXPECT_LT(sign.r, 40);
    EXPECT_GT(AtWorld(camera, {-3, 1.5f, -2.0f}).g, 200) << "the grown box reaches up there now";
}

TEST_F(GlRenderBackendTest, AShaderThatDoesNotCompileIsReported) {
    gl::GlProgram program;
    // The vertex source lacks a semicolon while the fragment source is well formed, so the log
    // must blame the vertex stage by name.
    EXPECT_FALSE(program.Build("Broken", "void main() { gl_Position = vec4(0.0) }\n",
                               "out vec4 o; void main() { o = vec4(1.0); }\n"));
    EXPECT_FALSE(program.valid());
    EXPECT_TRUE(log().Contains("Shader 'Broken' (vertex) does not compile"));
}

}  // namespace
