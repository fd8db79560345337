/*
 * Runs the same rendering checks on two GL contexts, the build's default one and a GLES 3.0 one,
 * with every test repeated for both. Each test's setup starts the context and hangs an error log
 * on it, which is emptied after the backend is created and again after each frame is drawn and
 * read back, so an error is reported next to the step that raised it. The short tests check that
 * the context really is the flavour asked for. The long ones build a scene, render it and probe
 * single pixels or count white ones. The log has to go before its context does.
 */
#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/GlContext.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/gl/Gl.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/GlRenderBackend.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "support/GlSceneTest.h"

using namespace engine;

namespace {

// The same 5:3 shape as the canvas's 1000 × 600 reference, so both axes give the scale 200 / 1000
// = 120 / 600 = 0.2. The pixel rectangles in the tests are worked out for this size.
constexpr int kWidth = 200;
constexpr int kHeight = 120;
// Reads back as about (51, 102, 153), since 0.2 × 255 = 51: far from white, so bare background
// never adds to a WhiteIn count.
const glm::vec4 kBackground{0.2f, 0.4f, 0.6f, 1.0f};

using testsupport::Rgb;

// GL errors with the driver's words, where it can say them (KHR_debug): they name the call that
// failed, which glGetError alone does not.
class GlErrorLog {
public:
    GlErrorLog() {
#if !defined(SKYSTRIKE_GLES)
        GLint count = 0;
        // A core context no longer gives the extensions as one string, so they are asked for one
        // by one.
        glGetIntegerv(GL_NUM_EXTENSIONS, &count);
        for (GLint i = 0; i < count; ++i) {
            const auto* name = reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, static_cast<GLuint>(i)));
            if (name && std::string_view(name) == "GL_KHR_debug") installed_ = true;
        }
        if (installed_) {
            glEnable(GL_DEBUG_OUTPUT);
            // Synchronous output makes the driver call OnMessage inside the failing GL call, on
            // the same thread. Without it a message could arrive after Take() has run, and
            // messages_ would need a lock.
            glEnable(GL_DEBUG_OUTPUT_SYNCHRONOUS);
            glDebugMessageCallback(&GlErrorLog::OnMessage, this);
        }
#endif
        glGetError();  // nothing before this counts
    }
    ~GlErrorLog() {
#if !defined(SKYSTRIKE_GLES)
        // The driver holds a raw pointer to this object, so the callback is taken off before the
        // object goes. This needs the context to be current still.
        if (installed_) glDebugMessageCallback(nullptr, nullptr);
#endif
    }
    // A copy would not be the object the driver reports to, and its destructor would switch off
    // the callback of the first.
    GlErrorLog(const GlErrorLog&) = delete;
    GlErrorLog& operator=(const GlErrorLog&) = delete;

    // "" when glGetError is clear and the driver reported no error; else what it said. Clears.
    std::string Take() {
        // With the callback installed one mistake can show up twice, as the driver's sentence and
        // as a code. Codes are printed in decimal: GL_INVALID_OPERATION, 0x0502, reads "glGetError
        // 1282".
        std::string out;
        for (const std::string& m : messages_) out += m + "\n";
        messages_.clear();
        // GL may hold several error flags and each call returns and clears one, hence the loop
        // until none is left.
        for (GLenum e = glGetError(); e != GL_NO_ERROR; e = glGetError()) out += "glGetError " + std::to_string(e) + "\n";
        return out;
    }

private:
#if !defined(SKYSTRIKE_GLES)
    static void APIENTRY OnMessage(GLenum, GLenum type, GLuint, GLenum, GLsizei, const GLchar* message,
                                     const void* self) {
        // Drivers also send performance hints and notes through this callback; only real errors
        // may fail a test.
        if (type != GL_DEBUG_TYPE_ERROR) return;
        static_cast<GlErrorLog*>(const_cast<void*>(self))->messages_.emplace_back(message ? message : "?");
    }
#endif
    // Stays false in a SKYSTRIKE_GLES build, where the callback code is left out; Take() then has
    // only the glGetError codes to go by.
    bool installed_ = false;
    std::vector<std::string> messages_;
};

// What to start and what to expect of it. The flag es is kept apart from api because
// GlApi::Default is a desktop context in one build and a GLES one in the other.
struct ApiCase {
    const char* name;
    GlApi api;
    bool es;
};
// GoogleTest finds this by argument lookup and prints the case's name in its messages instead of
// the struct's bytes.
void PrintTo(const ApiCase& c, std::ostream* os) { *os << c.name; }

// One small scene with every kind of drawing the renderer does, drawn through the real backend on
// a desktop core context and on a GLES 3.0 one: the same checks hold on both.
class GlesSceneTest : public testsupport::GlSceneTest, public ::testing::WithParamInterface<ApiCase> {
protected:
    GlesSceneTest() : GlSceneTest(kWidth, kHeight) {}

    void SetUp() override {
        // Takes the place of the base class's SetUp, so that the context is the one the case
        // names.
        StartGl(GetParam().api, GetParam().name);
        if (backend_) {
            EXPECT_EQ(errors_->Take(), "") << "creating the backend on " << context_->description();
        }
    }
    void OnContextReady() override { errors_ = std::make_unique<GlErrorLog>(); }
    // Must come before the context ends, because the log's destructor makes a GL call.
    void BeforeContextEnds() override { errors_.reset(); }

    // Ticks the engine once, which draws a frame, then fetches the pixels that At, AtWorld and
    // WhiteIn look at. The log is emptied between the two steps so that a failure says which of
    // them caused it.
    void Render() {
        Tick();
        EXPECT_EQ(errors_->Take(), "") << "drawing the frame";
        ReadBack();
        EXPECT_EQ(errors_->Take(), "") << "reading the frame back";
    }
    // All three channels must pass 200, so saturated green or magenta is not white, and neither
    // are the dim edge pixels of smoothed text.
    bool White(int x, int y) const {
        const Rgb p = At(static_cast<float>(x), static_cast<float>(y));
        return p.r > 200 && p.g > 200 && p.b > 200;
    }
    // Counts over x0..x1-1 and y0..y1-1, with y going up from the bottom of the frame.
    int WhiteIn(int x0, int y0, int x1, int y1) const {
        int n = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) n += White(x, y) ? 1 : 0;
        }
        return n;
    }

    // One point serves as both anchors and the pivot, so size is the real size and position is the
    // offset from that corner of the parent. For the label, anchor (1, 0) and position (-25, 25)
    // at scale 0.2 put the right edge at 200 - 5 = 195 and the bottom at 5.
    static RectTransform& MakeRect(const char* name, Transform& parent, glm::vec2 anchor, glm::vec2 size,
                                   glm::vec2 position) {
        auto& go = GameObject::Create<RectTransform>(name, &parent);
        auto& rt = *go.transformAs<RectTransform>();
        rt.SetAnchorMin(anchor);
        rt.SetAnchorMax(anchor);
        rt.SetPivot(anchor);
        rt.SetSizeDelta(size);
        rt.SetAnchoredPosition(position);
        return rt;
    }

    std::unique_ptr<GlErrorLog> errors_;
};

TEST_P(GlesSceneTest, TheShaderHeaderFollowsTheCurrentContext) {
    EXPECT_EQ(gl::CurrentContextIsEs(), GetParam().es) << context_->description();
    RecordProperty("context", context_->description());
    const std::string_view header = gl::ShaderHeader();
    EXPECT_TRUE(header.starts_with(GetParam().es ? "#version 300 es\n" : "#version 330 core\n")) << header;
    if (GetParam().es) {
        // GLSL ES gives floats no default precision in fragment shaders, so one without this line
        // would not compile.
        EXPECT_NE(header.find("precision highp float;"), std::string_view::npos);
    }
}

// The check has teeth: desktop GLSL turns an int into a float unasked, GLSL ES refuses.
TEST_P(GlesSceneTest, AnImplicitIntToFloatBuildsOnlyOnDesktop) {
    gl::GlProgram program;
    const bool built = program.Build("Loose", "void main() { float w = 1; gl_Position = vec4(0.0, 0.0, 0.0, w); }\n",
                                     "out vec4 o; void main() { o = vec4(1.0); }\n");
    EXPECT_EQ(built, !GetParam().es);
    // The log must name the vertex stage, which shows the build failed on the int and not on
    // something in the fragment shader. On desktop the message must be absent.
    EXPECT_EQ(log().Contains("Shader 'Loose' (vertex) does not compile"), GetParam().es);
}

#if !defined(SKYSTRIKE_GLES)
// And for calls: one that GLES lacks raises an error there (and is fine on desktop core).
TEST_P(GlesSceneTest, ACallOutsideGlesRaisesAnError) {
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    // Taking the errors also clears them, so the expected one does not linger in the log.
    const std::string errors = errors_->Take();
    EXPECT_EQ(errors.empty(), !GetParam().es) << errors;
    // Only desktop needs this: on GLES the first call changed nothing, and a second would raise
    // the error again.
    if (!GetParam().es) glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
}
#endif

TEST_P(GlesSceneTest, AShadowedCubeSpritesParticlesAndACanvasDrawWithoutErrors) {
    auto& cameraObject = GameObject::Create("Camera");
    cameraObject.tag = "MainCamera";
    cameraObject.transform().SetPosition({0, 3, -9});
    cameraObject.transform().LookAt({0, 1, 0});
    Camera& camera = cameraObject.AddComponent<Camera>();
    camera.backgroundColor = kBackground;

    auto& sun = GameObject::Create("Sun");
    sun.transform().SetEulerAngles({50, 45, 0});  // down, away from the camera and to the right
    sun.AddComponent<Light>().shadows = LightShadows::Soft;

    auto& ground = GameObject::Create("Ground");
    ground.transform().SetLocalScale({3, 1, 3});
    ground.AddComponent<MeshFilter>(Mesh::Primitive(PrimitiveType::Plane));
    ground.AddComponent<MeshRenderer>().SetSharedMaterial(MakeMaterial(ShaderKind::Lit, {0.2f, 0.5f, 0.2f, 1}));

    auto& cube = GameObject::Create("Cube");
    cube.transform().SetPosition({0, 1, 0});
    cube.transform().SetLocalScale(glm::vec3(1.5f));
    cube.AddComponent<MeshFilter>(Mesh::Primitive(PrimitiveType::Cube));
    cube.AddComponent<MeshRenderer>().SetSharedMaterial(MakeMaterial(ShaderKind::Lit, {1, 0, 0, 1}));

    // Half a pie, clockwise from up: its right half is drawn.
    auto& marker = GameObject::Create("Marker");
    marker.transform().SetPosition({-3, 1.5f, 0});
    auto& sprite = marker.AddComponent<SpriteRenderer>();
    sprite.sprite = Sprite::FromTexture(Texture2D::Solid(8, 8, glm::vec4(1.0f)));
    sprite.SetSize({2, 2});
    sprite.SetSharedMaterial(MakeMaterial(ShaderKind::RadialFill, {1, 1, 1, 1}));
    MaterialPropertyBlock block;
    block.SetFloat("_Fill", 0.5f);
    block.SetFloat("_Clockwise", 1.0f);
    block.SetFloat("_Softness", 0.02f);
    sprite.SetPropertyBlock(block);

    // A few magenta puffs on one spot.
    auto& puff = GameObject::Create("Puff");
    puff.transform().SetPosition({3, 1.5f, 0});
    auto& particles = puff.AddComponent<ParticleSystem>();
    particles.main.startSpeed = 0.0f;
    particles.main.startSize = 1.5f;
    particles.main.startColor = glm::vec4(1, 0, 1, 1);
    // With no shape and no speed all six particles stay at the object's own position, so the pixel
    // probed there is sure to be covered.
    particles.shape.enabled = false;
    particles.emission.rateOverTime = 0.0f;
    particles.emission.bursts = {{0.0f, 6}};

    auto& root = GameObject::Create<RectTransform>("Canvas");
    root.AddComponent<Canvas>().referenceResolution = {1000, 600};  // scale 0.2
    // 30 × 20 pixels at (5, 5); a label of 100 × 25 pixels at x 95..195, y 5..30.
    auto& image = MakeRect("Image", root.transform(), {0, 0}, {150, 100}, {25, 25}).gameObject().AddComponent<Image>();
    image.color = {0, 1, 0, 1};
    auto& label = MakeRect("Label", root.transform(), {1, 0}, {500, 125}, {-25, 25}).gameObject().AddComponent<Text>();
    label.text = "GLES";
    label.fontSize = 100;  // 20 pixels
    label.alignment = TextAnchor::MiddleCenter;
    label.color = {1, 1, 1, 1};

    Tick();  // the burst is out
    // Ticks once more, so the frame that is read back has the particles in it. Errors from the
    // Tick above are still in the log and are reported here.
    Render();
    EXPECT_TRUE(log().errors().empty()) << log().errors().front();

    const Rgb centre = AtWorld(camera, {0, 1, 0});
    EXPECT_GT(centre.r, 150) << centre;
    EXPECT_LT(centre.g, 40) << centre;
    EXPECT_LT(centre.b, 40) << centre;
    // The cube's shadow falls on the ground to its right and behind it.
    const Rgb lit = AtWorld(camera, {-1.5f, 0, -2});
    // Following the light back up from this point, the ray is near (0.61, 1.5, -0.59) at height
    // 1.5, inside the cube. From the lit point the same way back leads away from the cube.
    const Rgb shade = AtWorld(camera, {1.5f, 0, 0.3f});
    EXPECT_GT(lit.g, shade.g + 30) << "lit " << lit << ", shaded " << shade;

    // Seen clockwise from up, this point is at about 68°, within the 180° that a fill of 0.5
    // draws; the left one is at about 248°, outside it.
    const Rgb pieRight = AtWorld(camera, {-3 + 0.5f, 1.5f + 0.2f, 0});
    const Rgb pieLeft = AtWorld(camera, {-3 - 0.5f, 1.5f - 0.2f, 0});
    EXPECT_GT(std::min({pieRight.r, pieRight.g, pieRight.b}), 200) << pieRight;
    EXPECT_LT(std::min({pieLeft.r, pieLeft.g, pieLeft.b}), 180) << pieLeft;

    const Rgb puffCentre = AtWorld(camera, {3, 1.5f, 0});
    // Compared with green rather than with fixed values, so translucent puffs pass too. The bare
    // background would fail, as its red is 51 below its green.
    EXPECT_GT(puffCentre.r, puffCentre.g + 60) << puffCentre;
    EXPECT_GT(puffCentre.b, puffCentre.g + 60) << puffCentre;

    auto checkCanvas = [&](const char* frame) {
        // The middle of the image, which covers x 5..35 and y 5..25.
        const Rgb imagePixel = At(20, 15);
        EXPECT_GT(imagePixel.g, 200) << frame << ": " << imagePixel;
        EXPECT_LT(imagePixel.r, 60) << frame << ": " << imagePixel;
        EXPECT_GT(WhiteIn(95, 5, 195, 30), 40) << frame << ": the label";
        // The strips on both sides must hold no white at all, so text that spills out of its
        // rectangle is caught.
        EXPECT_EQ(WhiteIn(60, 0, 95, 40) + WhiteIn(195, 0, kWidth, 40), 0) << frame << ": beside the label";
    };
    checkCanvas("without the panel");
    EXPECT_EQ(WhiteIn(0, kHeight - 40, 100, kHeight), 0) << "no statistics panel yet";

    // The statistics panel covers most of so small a frame: it gets a frame of its own.
    backend_->showStats = true;
    Render();
    EXPECT_TRUE(log().errors().empty()) << log().errors().front();
    checkCanvas("with the panel");
    // The same corner held no white pixel in the frame before, so what is counted here comes from
    // the panel.
    EXPECT_GT(WhiteIn(0, kHeight - 40, 100, kHeight), 40) << "the statistics panel";
}

// The other paths: the sky gradient, fog, additive particles, a point-filtered repeating texture.
TEST_P(GlesSceneTest, ASkyFogAdditiveFireAndARepeatingTextureDrawWithoutErrors) {
    auto& cameraObject = GameObject::Create("Camera");
    cameraObject.tag = "MainCamera";
    Camera& camera = cameraObject.AddComponent<Camera>();
    camera.clearFlags = CameraClearFlags::Skybox;
    camera.farClipPlane = 500;
    RenderSettings& settings = engine().system<RenderWorld>().settings;
    settings.fog = true;
    settings.fogStart = 20;
    settings.fogEnd = 200;

    // Two texels across, repeated twice: four point-sampled stripes, black and white.
    auto stripes = std::make_shared<Texture2D>(2, 1);
    stripes->SetPixel(0, 0, {0, 0, 0, 1});
    stripes->SetPixel(1, 0, {1, 1, 1, 1});
    stripes->filterMode = FilterMode::Point;
    stripes->wrapMode = TextureWrapMode::Repeat;
    auto quad = Mesh::CreatePrimitive(PrimitiveType::Quad);
    std::vector<glm::vec2> uv = quad->uv();
    // Doubling u makes the quad run past the texture's edge, where Repeat starts it over; Clamp
    // would smear the last texel instead.
    for (glm::vec2& t : uv) t.x *= 2.0f;
    quad->SetUV(std::move(uv));
    auto striped = MakeMaterial(ShaderKind::Unlit, {1, 1, 1, 1});
    striped->mainTexture = stripes;
    auto& sign = GameObject::Create("Sign");
    sign.transform().SetPosition({-2, 0, 10});
    sign.transform().SetLocalScale(glm::vec3(4.0f));
    sign.AddComponent<MeshFilter>(quad);
    sign.AddComponent<MeshRenderer>().SetSharedMaterial(striped);

    auto fire = std::make_shared<Material>(ShaderKind::Particle);
    fire->blendMode = BlendMode::Additive;
    fire->color = {1, 0.5f, 0, 1};
    auto& flame = GameObject::Create("Flame");
    flame.transform().SetPosition({3, 0, 10});
    auto& particles = flame.AddComponent<ParticleSystem>();
    particles.material = fire;
    particles.main.startSpeed = 0.0f;
    particles.main.startSize = 2.0f;
    particles.shape.enabled = false;
    particles.emission.rateOverTime = 0.0f;
    particles.emission.bursts = {{0.0f, 4}};

    auto& far = GameObject::Create("FarBox");
    far.transform().SetPosition({0, -20, 190});
    far.transform().SetLocalScale(glm::vec3(20.0f));
    far.AddComponent<MeshFilter>(Mesh::Primitive(PrimitiveType::Cube));
    far.AddComponent<MeshRenderer>().SetSharedMaterial(MakeMaterial(ShaderKind::Unlit, {1, 0, 0, 1}));

    Tick();
    Render();
    EXPECT_TRUE(log().errors().empty()) << log().errors().front();
    const Rgb zenith = At(kWidth / 2.0f, kHeight - 2.0f);
    EXPECT_GT(zenith.b, zenith.r + 40) << "the sky: " << zenith;
    const Rgb farBox = AtWorld(camera, {0, -10, 180});
    // The box is pure red, so blue can only come from what is blended over it. On a linear ramp
    // from 20 to 200, a depth of 180 is (180 - 20) / 180, about 89% fog.
    EXPECT_GT(farBox.b, 150) << "the far box is mostly fog: " << farBox;
    const Rgb flameCentre = AtWorld(camera, {3, 0, 10});
    // The fire adds red and some green but no blue, so red has to overtake the blue of the sky
    // behind it.
    EXPECT_GT(flameCentre.r, std::max(flameCentre.b, 150)) << flameCentre;
    // Point sampling: each quarter of the sign is one texel, the sign's left edge black.
    int changes = 0;
    bool previousWhite = false;
    // The sign spans x -4..0, so each stripe is one unit wide and the colour flips near -3, -2 and
    // -1: three changes.
    for (float x = -3.9f; x < 0.0f; x += 0.1f) {
        const Rgb p = AtWorld(camera, {x, 0, 10});
        const bool white = p.r > 200;
        // Linear filtering would give greys between 60 and 200 near the stripe borders.
        EXPECT_TRUE(white || p.r < 60) << "a blend of stripes at " << x << ": " << p;
        // The first sample, at -3.9, only sets previousWhite; flips are counted from -3.8 on.
        if (x > -3.85f && white != previousWhite) ++changes;
        previousWhite = white;
    }
    EXPECT_EQ(changes, 3);
}

#if defined(SKYSTRIKE_GLES)
constexpr bool kDefaultIsEs = true;
#else
constexpr bool kDefaultIsEs = false;
#endif

// The case's name ends up in the test's name, so it may hold only letters, digits and underscores
// and must be unique.
INSTANTIATE_TEST_SUITE_P(Apis, GlesSceneTest,
                         ::testing::Values(ApiCase{"Default", GlApi::Default, kDefaultIsEs},
                                           ApiCase{"Es30", GlApi::Es30, true}),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
