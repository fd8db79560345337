/*
 * Checks what the render world gathers from the scene in a tick and hands to its backend, and how
 * textures and sprites load from disk. The tests build objects through small helpers, tick the
 * engine, then read the captured frame: cameras, lights, draw items and particles. Frame capture
 * has to be on before the first tick, which the base fixture's constructor sees to. The derived
 * fixtures add an asset folder per test and then a sprite with a settings file beside it, whose
 * faulty forms are tried one by one.
 */
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "support/EngineTest.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wold-style-cast"
#pragma GCC diagnostic ignored "-Wdouble-promotion"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-function"
#endif
#include <stb/stb_image_write.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

using namespace engine;

namespace {

class RenderWorldTest : public testsupport::EngineTest {
protected:
    // These tests read the built frames, which the null backend alone does not ask for.
    RenderWorldTest() { world().captureFrames = true; }
    // Fetches the render world from the engine, which also installs its asset loaders;
    // RenderAssetTest calls it for that effect.
    RenderWorld& world() { return engine().system<RenderWorld>(); }

    // The default position looks along +z at the origin: a cube at z = 0 is in view, 10 units
    // away, and one at z = -30 lies behind. The tag is there so that Camera::main() can find it.
    Camera& MakeCamera(glm::vec3 pos = {0, 0, -10}) {
        GameObject& go = GameObject::Create("Camera");
        go.tag = "MainCamera";
        go.transform().SetPosition(pos);
        return go.AddComponent<Camera>();
    }
    // Leaving out the material leaves the renderer without one, so it draws with the default.
    MeshRenderer& MakeCube(const char* name, glm::vec3 pos, std::shared_ptr<Material> m = nullptr) {
        GameObject& go = GameObject::Create(name);
        go.transform().SetPosition(pos);
        go.AddComponent<MeshFilter>(Mesh::Primitive(PrimitiveType::Cube));
        auto& r = go.AddComponent<MeshRenderer>();
        if (m) r.SetSharedMaterial(std::move(m));
        return r;
    }
    // Advances the engine by one tick, then returns that frame's view from one camera. The result
    // refers into the world's last frame, so read it before ticking again.
    const CameraFrame& Frame(size_t camera = 0) {
        Tick();
        // EXPECT and not ASSERT, because ASSERT can't be used in a function that returns a value.
        EXPECT_GT(world().lastFrame().cameras.size(), camera);
        return world().lastFrame().cameras[camera];
    }
    // The cast is unchecked and holds as long as the test engine runs with the null backend.
    NullRenderBackend& backend() { return static_cast<NullRenderBackend&>(world().backend()); }
};

TEST_F(RenderWorldTest, EachFrameIsSubmittedToTheBackend) {
    MakeCamera();
    MakeCube("A", {0, 0, 0});
    MakeCube("B", {2, 0, 0});
    GameObject& sun = GameObject::Create("Sun");
    sun.transform().SetEulerAngles({50, 30, 0});
    auto& light = sun.AddComponent<Light>();
    light.shadows = LightShadows::Soft;
    light.intensity = 1.5f;

    // Three ticks must give three submissions. The other counters describe the last one alone: one
    // camera, two cubes, one light.
    Tick(3);
    EXPECT_EQ(backend().submitCount, 3);
    EXPECT_EQ(backend().lastCameraCount, 1u);
    EXPECT_EQ(backend().lastItemCount, 2u);
    EXPECT_EQ(backend().lastLightCount, 1u);
    const LightDescription& l = world().lastFrame().lights[0];
    // The frame's light description holds a plain yes or no, so LightShadows::Soft arrives as
    // true.
    EXPECT_TRUE(l.shadows);
    EXPECT_FLOAT_EQ(l.intensity, 1.5f);
    // A dot product of 1 means both vectors have unit length and point the same way, so the light
    // shines along its object's forward axis.
    EXPECT_NEAR(glm::dot(l.direction, sun.transform().forward()), 1.0f, 1e-5f);
    EXPECT_EQ(world().lastFrame().screenWidth, 1080);
}

TEST_F(RenderWorldTest, OnlyEnabledActiveRenderersInTheCameraMaskAndViewAreDrawn) {
    MakeCamera();
    // Six cubes, of which five fail for one reason each: disabled, inactive, behind the camera, on
    // a masked layer, destroyed. One rule broken therefore shows up as one extra item.
    MeshRenderer& shown = MakeCube("Shown", {0, 0, 0});
    MeshRenderer& disabled = MakeCube("Disabled", {1, 0, 0});
    MeshRenderer& inactive = MakeCube("Inactive", {-1, 0, 0});
    MeshRenderer& behind = MakeCube("Behind", {0, 0, -30});
    MeshRenderer& otherLayer = MakeCube("Ui", {0, 1, 0});
    MeshRenderer& destroyed = MakeCube("Destroyed", {0, -1, 0});
    disabled.SetEnabled(false);
    inactive.gameObject().SetActive(false);
    otherLayer.gameObject().SetLayer(LayerMask::NameToLayer("UI"));
    // All layers except UI: the mask inverts the single UI bit.
    Camera::main()->cullingMask = ~LayerMask::GetMask({"UI"});
    Destroy(destroyed.gameObject());

    const CameraFrame& f = Frame();
    ASSERT_EQ(f.items.size(), 1u);
    // The cubes stand at different places, so the matrix proves that the one remaining item is the
    // right cube.
    EXPECT_EQ(f.items[0].model, shown.transform().localToWorldMatrix());
    EXPECT_TRUE(shown.isVisible());
    EXPECT_FALSE(behind.isVisible()) << "outside the view";
    EXPECT_FALSE(otherLayer.isVisible());

    // Now three are drawn: Shown, Inactive and Disabled. The world still lists five, since Behind
    // and Ui are registered without being drawn; the destroyed one is gone from the list.
    inactive.gameObject().SetActive(true);
    disabled.SetEnabled(true);
    EXPECT_EQ(Frame().items.size(), 3u);
    EXPECT_EQ(world().renderers().size(), 5u);
}

TEST_F(RenderWorldTest, WhatIsDestroyedThisFrameIsNotDrawnAnyMore) {
    MakeCamera();
    MeshRenderer& cube = MakeCube("Cube", {0, 0, 0});
    GameObject& fx = GameObject::Create("Fx");
    auto& ps = fx.AddComponent<ParticleSystem>();
    // A burst of three particles at time 0 fills the system on its first tick. It counts as one
    // item, which with the cube makes two.
    ps.emission.bursts = {{0.0f, 3}};
    ASSERT_EQ(Frame().items.size(), 2u);
    Destroy(cube.gameObject());
    Destroy(fx);
    // The very next frame must be empty; a delay of one frame before the objects vanish would fail
    // here.
    EXPECT_TRUE(Frame().items.empty());
    EXPECT_TRUE(world().renderers().empty());
}

TEST_F(RenderWorldTest, ItemsSortByQueueThenDistance) {
    MakeCamera({0, 0, -10});
    auto glass = std::make_shared<Material>(ShaderKind::Unlit);
    // Both are set here: the flag marks the material as see-through, the queue decides when it is
    // drawn.
    glass->transparent = true;
    glass->renderQueue = RenderQueue::kTransparent;
    auto sky = std::make_shared<Material>(ShaderKind::Unlit);
    sky->renderQueue = RenderQueue::kBackground;
    // The creation order differs from the expected draw order, so a missing sort can't pass by
    // luck.
    MakeCube("FarOpaque", {0, 0, 20});
    MakeCube("NearOpaque", {0, 0, 0});
    MakeCube("NearGlass", {0, 0, 2}, glass);
    MakeCube("FarGlass", {0, 0, 10}, glass);
    MakeCube("Sky", {0, 0, 50}, sky);

    const CameraFrame& f = Frame();
    ASSERT_EQ(f.items.size(), 5u);
    std::vector<float> z;
    // The fourth column of the model matrix is the translation, and as the z values all differ,
    // each one identifies its cube.
    for (const DrawItem& i : f.items) z.push_back(i.model[3].z);
    // Background first, opaque front to back, transparent back to front.
    EXPECT_EQ(z, (std::vector<float>{50, 0, 20, 10, 2}));
    // Item 1 is NearOpaque at z = 0; from the camera at z = -10 that is a distance of 10.
    EXPECT_FLOAT_EQ(f.items[1].distance, 10.0f);
}

TEST_F(RenderWorldTest, ItemsCarryTheRenderersOwnValues) {
    MakeCamera();
    auto shared = std::make_shared<Material>(ShaderKind::Lit);
    MeshRenderer& a = MakeCube("A", {0, 0, 0}, shared);
    MeshRenderer& b = MakeCube("B", {1, 0, 0}, shared);
    // The block belongs to renderer A, while the material is shared with B. The override must
    // reach A's item and leave B's alone.
    MaterialPropertyBlock block;
    block.SetColor("_Color", {0, 1, 0, 1});
    a.SetPropertyBlock(block);
    auto outline = std::make_shared<Material>(ShaderKind::Unlit);
    // Two materials on B give two items for it, and with A's single item that makes three.
    b.SetSharedMaterials({shared, outline});

    const CameraFrame& f = Frame();
    ASSERT_EQ(f.items.size(), 3u) << "a second material draws the mesh again";
    int withBlock = 0;
    for (const DrawItem& i : f.items) {
        EXPECT_EQ(i.mesh, Mesh::Primitive(PrimitiveType::Cube).get());
        // The pointer is null for a renderer without a property block, so it needs this test
        // before use.
        if (i.properties) {
            ++withBlock;
            EXPECT_EQ(i.properties->GetColor("_Color"), glm::vec4(0, 1, 0, 1));
            EXPECT_EQ(i.material, shared.get());
        }
    }
    // Guards the checks inside the loop, which would pass unnoticed if no item carried a block.
    EXPECT_EQ(withBlock, 1);
    GameObject& bare = GameObject::Create("Bare");
    bare.AddComponent<MeshFilter>(Mesh::Primitive(PrimitiveType::Sphere));
    bare.AddComponent<MeshRenderer>();
    const CameraFrame& g = Frame();
    bool sawDefault = false;
    // The cubes all have materials of their own, so the default Lit material can come from Bare
    // alone.
    for (const DrawItem& i : g.items) sawDefault = sawDefault || i.material == world().DefaultMaterial(ShaderKind::Lit).get();
    EXPECT_TRUE(sawDefault) << "a renderer without a material draws with its kind's default";
}

TEST_F(RenderWorldTest, SpritesDrawAsQuadsSizedByTheSprite) {
    MakeCamera();
    auto tex = Texture2D::Solid(200, 100, {1, 1, 1, 1});
    GameObject& go = GameObject::Create("Aim");
    go.transform().SetPosition({1, 2, 0});
    auto& sr = go.AddComponent<SpriteRenderer>();
    // The rectangle is 100 of the texture's 200 pixels wide, so u spans 0 to 0.5. The flip starts
    // at 0.5 and uses a width of -0.5.
    sr.sprite = Sprite::Create(tex, {0, 0, 100, 100}, {0.0f, 0.0f});  // left half, pivot bottom-left
    sr.color = {1, 0, 0, 0.5f};
    sr.flipX = true;

    const CameraFrame& f = Frame();
    ASSERT_EQ(f.items.size(), 1u);
    const DrawItem& i = f.items[0];
    EXPECT_EQ(i.texture, tex.get());
    EXPECT_EQ(i.color, sr.color);
    EXPECT_EQ(i.material->shader(), ShaderKind::Sprite);
    EXPECT_EQ(i.uvRect, glm::vec4(0.5f, 0.0f, -0.5f, 1.0f)) << "flipped: u runs from 0.5 back to 0";
    // 100 px at 100 px per unit = 1 unit; the pivot corner sits at the object's position.
    glm::vec4 corner = i.model * glm::vec4(-0.5f, -0.5f, 0, 1);
    // The quad's own corners lie at plus and minus 0.5, so the model matrix has to bring in both
    // size and pivot. With the pivot at bottom left, a 1 × 1 sprite at (1, 2) ends at (2, 3).
    glm::vec4 opposite = i.model * glm::vec4(0.5f, 0.5f, 0, 1);
    EXPECT_EQ(glm::vec3(corner), glm::vec3(1, 2, 0));
    EXPECT_EQ(glm::vec3(opposite), glm::vec3(2, 3, 0));
    EXPECT_EQ(sr.bounds().min(), glm::vec3(1, 2, 0));

    // An explicit size replaces the one derived from pixels: 3 × 1 instead of 1 × 1.
    sr.SetSize({3, 1});
    EXPECT_EQ(sr.bounds().size(), glm::vec3(3, 1, 0));
    // Without a sprite there is nothing to draw, so no item appears although the renderer is still
    // enabled.
    sr.sprite = nullptr;
    EXPECT_TRUE(Frame().items.empty());
}

TEST_F(RenderWorldTest, ParticlesBecomeQuadsInOneItemPerSystem) {
    MakeCamera();
    GameObject& go = GameObject::Create("Sparks");
    go.transform().SetPosition({0, 0, 5});
    auto& ps = go.AddComponent<ParticleSystem>();
    // Steady emission is off, so the burst of seven is the whole particle count.
    ps.emission.rateOverTime = 0.0f;
    ps.emission.bursts = {{0.0f, 7}};
    ps.main.startColor = glm::vec4(1, 0.5f, 0, 1);

    const CameraFrame& f = Frame();
    // Particles sit in a list of the camera's frame, and the item refers to them by count: seven
    // entries, one item.
    ASSERT_EQ(f.particles.size(), 7u);
    ASSERT_EQ(f.items.size(), 1u);
    EXPECT_EQ(f.items[0].kind, DrawKind::Particles);
    EXPECT_EQ(f.items[0].particleCount, 7u);
    // The system was given no material, so it falls back to the default of the particle kind.
    EXPECT_EQ(f.items[0].material, world().DefaultMaterial(ShaderKind::Particle).get());
    EXPECT_EQ(f.particles[0].color, glm::vec4(1, 0.5f, 0, 1));
    // The frame holds world positions; the expected value is converted by the system itself, from
    // its first particle.
    EXPECT_EQ(f.particles[0].position, ps.WorldPosition(ps.particles()[0]));
}

TEST_F(RenderWorldTest, CamerasRenderInDepthOrderAndRenderingCanBePaused) {
    // Created first but with the higher depth, so creation order would give the wrong sequence.
    // Lower depth renders first: -1, then 5.
    Camera& front = MakeCamera();
    front.depth = 5.0f;
    Camera& back = MakeCamera();
    back.depth = -1.0f;
    back.backgroundColor = {1, 0, 0, 1};
    Tick();
    ASSERT_EQ(world().lastFrame().cameras.size(), 2u);
    EXPECT_EQ(world().lastFrame().cameras[0].camera, &back);
    EXPECT_EQ(world().lastFrame().cameras[0].backgroundColor, glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(world().lastFrame().cameras[1].camera, &front);

    int before = backend().submitCount;
    // With rendering off, ticks still run but nothing is submitted, so the counter must stand
    // still.
    world().renderingEnabled = false;
    Tick(2);
    EXPECT_EQ(backend().submitCount, before);
}

// Adds an asset root on disk to the render world tests. The folder is removed before and after
// each test, so leftovers of a broken run can't be loaded.
class RenderAssetTest : public RenderWorldTest {
protected:
    void SetUp() override {
        // One folder per test: CTest runs the tests of this file in parallel processes.
        root_ = std::filesystem::path(SKYSTRIKE_BINARY_DIR) / "test_assets" /
                (std::string(testing::UnitTest::GetInstance()->current_test_info()->test_suite_name()) + "." +
                 testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_ / "textures");
        engine().resources().SetRoot(root_);
        world();  // installs the loaders
    }
    void TearDown() override { std::filesystem::remove_all(root_); }
    std::filesystem::path root_;
};

TEST_F(RenderAssetTest, PngTexturesAndSpritesLoadByPath) {
    // 2 × 2: top row red, green; bottom row blue, white (files store the top row first).
    const unsigned char px[] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    // The last argument is the row stride in bytes: 2 pixels of 4 channels make 8.
    ASSERT_TRUE(stbi_write_png((root_ / "textures" / "marker.png").string().c_str(), 2, 2, 4, px, 8));

    auto tex = Resources::Load<Texture2D>("textures/marker");
    ASSERT_TRUE(tex);
    EXPECT_EQ(tex->width(), 2);
    EXPECT_EQ(tex->height(), 2);
    // Loading turns the image over: blue is the third pixel in the file, the start of its bottom
    // row, and becomes (0, 0). Green, second in the file's top row, becomes (1, 1).
    EXPECT_EQ(tex->GetPixel(0, 0), glm::vec4(0, 0, 1, 1)) << "row 0 is the bottom";
    EXPECT_EQ(tex->GetPixel(1, 1), glm::vec4(0, 1, 0, 1));
    EXPECT_EQ(tex->name, "textures/marker");

    // No file exists under "sprites"; the path leads to the texture of the same name and wraps it
    // in a sprite.
    auto sprite = Resources::Load<Sprite>("sprites/marker");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->texture(), tex) << "decoded once, shared";
    // Two pixels at the default 100 pixels per unit measure 0.02 units.
    EXPECT_EQ(sprite->size(), glm::vec2(0.02f, 0.02f));

    // A missing image is no error: null, and the log stays empty. A damaged one is reported, as
    // the next test shows.
    EXPECT_EQ(Resources::Load<Texture2D>("textures/missing"), nullptr);
    EXPECT_TRUE(log().errors().empty());
}

TEST_F(RenderAssetTest, CorruptImageIsReportedAndGivesNothing) {
    std::ofstream(root_ / "textures" / "broken.png", std::ios::binary) << "not a png at all";
    EXPECT_EQ(Resources::Load<Texture2D>("textures/broken"), nullptr);
    // One message, and it must name the file, as the caller gets nothing but null.
    ASSERT_EQ(log().errors().size(), 1u);
    EXPECT_NE(log().errors()[0].find("broken.png"), std::string::npos);
}

TEST_F(RenderAssetTest, GeneratedTexturesAndSpriteRectangles) {
    auto solid = Texture2D::Solid(4, 3, {1, 0.5f, 0, 1});
    // Four bytes per pixel: 4 × 3 × 4 = 48.
    EXPECT_EQ(solid->pixels().size(), 4u * 3u * 4u);
    // One byte per channel can't hold 0.5 exactly (0.5 × 255 = 127.5), so the result may be off by
    // up to one step of 1/255.
    EXPECT_NEAR(solid->GetPixel(3, 2).g, 0.5f, 1.0f / 255.0f);
    // The version must have grown once a pixel is set and applied, which lets a holder of the
    // texture notice new content.
    uint64_t v = solid->version();
    solid->SetPixel(0, 0, {0, 0, 0, 0});
    solid->Apply();
    EXPECT_GT(solid->version(), v);
    EXPECT_EQ(solid->GetPixel(0, 0), glm::vec4(0.0f));

    // Starts at x = 2 and is 4 wide, so it would end at 6 in a texture 4 pixels wide. It is
    // refused with one error.
    EXPECT_EQ(Sprite::Create(solid, {2, 0, 4, 3}), nullptr) << "leaves the texture";
    EXPECT_EQ(log().errors().size(), 1u);
    // Pixels turn into fractions of the 4 × 3 texture: x 2/4, y 1/3, width 2/4, height 2/3.
    auto part = Sprite::Create(solid, {2, 1, 2, 2}, {0.5f, 0.5f}, 1.0f);
    ASSERT_TRUE(part);
    EXPECT_EQ(part->uvRect(), glm::vec4(0.5f, 1.0f / 3.0f, 0.5f, 2.0f / 3.0f));
}

class SpriteSidecarTest : public RenderAssetTest {
protected:
    // A 64 × 32 "textures/frame.png", and beside it "frame.sprite.json" holding `sidecar`.
    void WriteFrame(const std::string& sidecar) {
        const std::vector<unsigned char> px(64u * 32u * 4u, 255);
        // A failed ASSERT leaves this helper and not the calling test, which then goes on to its
        // own checks.
        ASSERT_TRUE(stbi_write_png((root_ / "textures" / "frame.png").string().c_str(), 64, 32, 4, px.data(), 64 * 4));
        std::ofstream(root_ / "textures" / "frame.sprite.json") << sidecar;
    }
};

TEST_F(SpriteSidecarTest, BorderIsReadFromBesideTheTexture) {
    // Edges come in the order left, bottom, right, top, and fractions such as 10.5 are kept.
    WriteFrame(R"({"border": [12, 4, 10.5, 6]})");
    auto sprite = Resources::Load<Sprite>("sprites/frame");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->border(), glm::vec4(12, 4, 10.5f, 6));
    EXPECT_TRUE(log().errors().empty());

    std::filesystem::remove(root_ / "textures" / "frame.sprite.json");
    // Drops the cached sprite, which still has its border; the load below must go back to the
    // disk.
    engine().resources().ClearCache();
    sprite = Resources::Load<Sprite>("sprites/frame");
    ASSERT_TRUE(sprite);
    EXPECT_FALSE(sprite->hasBorder()) << "no sidecar, no border, no complaint";
    EXPECT_TRUE(log().errors().empty());
}

// One faulty settings file and the message it must cause. The name becomes part of the test's
// name, so it has to be unique and hold letters, digits or underscores only.
struct SidecarCase {
    const char* name;
    const char* text;
    const char* message;  // the start of what follows the file's name
};

// Joins the file-writing fixture with the parameter interface, so a single test body runs for
// every SidecarCase.
class SpriteSidecarRefused : public SpriteSidecarTest, public ::testing::WithParamInterface<SidecarCase> {};

TEST_P(SpriteSidecarRefused, LogsOneLineAndLeavesNoBorder) {
    WriteFrame(GetParam().text);
    auto sprite = Resources::Load<Sprite>("sprites/frame");
    // A bad settings file costs the border, not the sprite.
    ASSERT_TRUE(sprite) << "the texture is fine, so the sprite still loads";
    EXPECT_FALSE(sprite->hasBorder());
    const auto errors = log().errors();
    ASSERT_EQ(errors.size(), 1u);
    const std::string file = (root_ / "textures" / "frame.sprite.json").string();
    // The message must open with the full path of the settings file, not that of the texture.
    EXPECT_EQ(errors[0].substr(0, file.size()), file);
    const std::string message = GetParam().message;
    // Compares just the start of the rest, since what a JSON parser adds after the position may
    // vary.
    EXPECT_EQ(errors[0].substr(file.size(), message.size()), message) << errors[0];
}

// Text that isn't JSON is located by line and column: the first case ends after 16 characters,
// hence 1:17. Well-formed text is located by the path of the member, such as /border/2 for the
// third edge. The last case adds up 40 + 30 = 70, more than the 64 pixels of the frame's width.
INSTANTIATE_TEST_SUITE_P(
    Render, SpriteSidecarRefused,
    ::testing::Values(
        SidecarCase{"NotJson", R"({"border": [1, 2)", ":1:17: "},
        SidecarCase{"NotAnObject", "[1, 2, 3, 4]", ": /: expected an object"},
        SidecarCase{"UnknownMember", R"({"borders": [1, 2, 3, 4]})", ": /borders: unknown member"},
        SidecarCase{"NotAnArray", R"({"border": "wide"})", ": /border: expected an array"},
        SidecarCase{"ThreeEdges", R"({"border": [1, 2, 3]})", ": /border: expected [left, bottom, right, top]"},
        SidecarCase{"NotANumber", R"({"border": [1, 2, "x", 4]})", ": /border/2: expected a number"},
        SidecarCase{"Negative", R"({"border": [1, -2, 3, 4]})", ": /border: no edge may be negative, not [1, -2, 3, 4]"},
        SidecarCase{"WiderThanTheSprite", R"({"border": [40, 0, 30, 0]})",
                    ": /border: left + right (70) exceed the sprite's width (64)"}),
    [](const ::testing::TestParamInfo<SidecarCase>& p) { return std::string(p.param.name); });

}  // namespace
