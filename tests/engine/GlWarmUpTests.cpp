#include <array>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/FrameDescription.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/gl/Gl.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/GlRenderBackend.h"
#include "support/GlSceneTest.h"

using namespace engine;

namespace {

constexpr int kWidth = 96;
constexpr int kHeight = 64;
const glm::vec4 kBackground{0.2f, 0.4f, 0.6f, 1.0f};

using testsupport::Distance;
using testsupport::Rgb;

struct CompileCase {
    const char* name;
    bool parallel;  // allow GL_KHR_parallel_shader_compile (used only where the driver offers it)
};
void PrintTo(const CompileCase& c, std::ostream* os) { *os << c.name; }

// A backend made the way the game makes it, with or without the driver's parallel compile.
class GlWarmUpTest : public testsupport::GlSceneTest, public ::testing::WithParamInterface<CompileCase> {
protected:
    GlWarmUpTest() : GlSceneTest(kWidth, kHeight) {}

    void SetUp() override {
        GlSceneTest::SetUp();
        if (backend_) NewBackend();
    }
    // The fixture's own backend goes; this one is made with the case's settings.
    void NewBackend() {
        world().SetBackend(nullptr);
        gl::GlRenderBackend::Settings settings;
        settings.parallelCompile = GetParam().parallel;
        auto backend = gl::GlRenderBackend::Create(settings);
        ASSERT_NE(backend, nullptr);
        backend_ = backend.get();
        world().SetBackend(std::move(backend));
    }

    // A scene with every pass of a world frame: a sky, a shadowed lit box on lit ground, a
    // transparent unlit pane.
    Camera& MakeWorld() {
        Camera& camera = MakeCamera({0, 4, -8}, {0, 0, 0}, kBackground);
        camera.clearFlags = CameraClearFlags::Skybox;
        MakeSun({50, 30, 0}, LightShadows::Soft);
        MakeBox({0, -0.5f, 0}, {20, 1, 20}, MakeMaterial(ShaderKind::Lit, {0.8f, 0.8f, 0.8f, 1}));
        MakeBox({0, 1, 0}, {2, 2, 2}, MakeMaterial(ShaderKind::Lit, {1, 0, 0, 1}));
        auto glass = MakeMaterial(ShaderKind::Unlit, {0, 0, 1, 0.5f});
        glass->transparent = true;
        MakeBox({2.5f, 1, -1}, {1, 1, 0.1f}, glass);
        return camera;
    }
    FrameDescription Frame() {
        FrameDescription f;
        world().BuildFrame(f);
        return f;
    }
};

const CompileCase kCases[] = {{"ParallelCompileWhereOffered", true}, {"WithoutParallelCompile", false}};

// Every warm-up call makes progress, so a loading screen of a handful of frames builds them all
// even when each call has no time to spare; with time to spare one call builds every program.
TEST_P(GlWarmUpTest, WarmUpBuildsEveryProgramStepByStep) {
    if (!backend_) GTEST_SKIP();
    MakeWorld();
    const FrameDescription frame = Frame();
    const int all = gl::GlRenderBackend::programCount();
    int calls = 0;
    int before = backend().programsBuilt();
    EXPECT_EQ(before, 0);
    while (backend().programsBuilt() < all && calls < 4 * all) {
        backend().Prewarm(frame, 0.0f);
        ++calls;
        EXPECT_GE(backend().programsBuilt(), before);
        before = backend().programsBuilt();
    }
    EXPECT_EQ(backend().programsBuilt(), all) << "after " << calls << " calls";
    EXPECT_GE(calls, GetParam().parallel && backend().parallelCompile() ? 2 : all / 2)
        << "with no time to spare a call takes a step or two, not all of them";
}

TEST_P(GlWarmUpTest, WarmUpWithTimeToSpareBuildsAllInOneCall) {
    if (!backend_) GTEST_SKIP();
    MakeWorld();
    backend().Prewarm(Frame(), 1.0e6f);
    // A driver that compiles in its own threads may still be at it: one more call collects them.
    if (backend().programsBuilt() < gl::GlRenderBackend::programCount()) backend().Prewarm(Frame(), 1.0e6f);
    EXPECT_EQ(backend().programsBuilt(), gl::GlRenderBackend::programCount());
    EXPECT_TRUE(backend().BuildAllPrograms());
}

// The GL state the warm-up touches, read straight from the context.
struct GlState {
    std::array<GLint, 4> viewport{}, scissorBox{};
    std::array<GLboolean, 4> colorMask{};
    GLboolean depthTest = 0, cullFace = 0, blend = 0, scissor = 0, polygonOffset = 0, depthMask = 0;
    GLint depthFunc = 0, cullMode = 0, frontFace = 0, blendSrc = 0, blendDst = 0, blendSrcAlpha = 0, blendDstAlpha = 0;
    GLint blendEquation = 0, program = 0, vertexArray = 0, arrayBuffer = 0, framebuffer = 0, activeTexture = 0;
    std::array<GLint, 2> textures{};
    GLint unpackAlignment = 0;
    GLfloat offsetFactor = 0, offsetUnits = 0;

    static GlState Read() {
        GlState s;
        glGetIntegerv(GL_VIEWPORT, s.viewport.data());
        glGetIntegerv(GL_SCISSOR_BOX, s.scissorBox.data());
        glGetBooleanv(GL_COLOR_WRITEMASK, s.colorMask.data());
        s.depthTest = glIsEnabled(GL_DEPTH_TEST);
        s.cullFace = glIsEnabled(GL_CULL_FACE);
        s.blend = glIsEnabled(GL_BLEND);
        s.scissor = glIsEnabled(GL_SCISSOR_TEST);
        s.polygonOffset = glIsEnabled(GL_POLYGON_OFFSET_FILL);
        glGetBooleanv(GL_DEPTH_WRITEMASK, &s.depthMask);
        glGetIntegerv(GL_DEPTH_FUNC, &s.depthFunc);
        glGetIntegerv(GL_CULL_FACE_MODE, &s.cullMode);
        glGetIntegerv(GL_FRONT_FACE, &s.frontFace);
        glGetIntegerv(GL_BLEND_SRC_RGB, &s.blendSrc);
        glGetIntegerv(GL_BLEND_DST_RGB, &s.blendDst);
        glGetIntegerv(GL_BLEND_SRC_ALPHA, &s.blendSrcAlpha);
        glGetIntegerv(GL_BLEND_DST_ALPHA, &s.blendDstAlpha);
        glGetIntegerv(GL_BLEND_EQUATION_RGB, &s.blendEquation);
        glGetIntegerv(GL_CURRENT_PROGRAM, &s.program);
        glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &s.vertexArray);
        glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &s.arrayBuffer);
        glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &s.framebuffer);
        glGetIntegerv(GL_ACTIVE_TEXTURE, &s.activeTexture);
        for (int unit = 0; unit < 2; ++unit) {
            glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
            glGetIntegerv(GL_TEXTURE_BINDING_2D, &s.textures[static_cast<size_t>(unit)]);
        }
        glActiveTexture(static_cast<GLenum>(s.activeTexture));
        glGetIntegerv(GL_UNPACK_ALIGNMENT, &s.unpackAlignment);
        glGetFloatv(GL_POLYGON_OFFSET_FACTOR, &s.offsetFactor);
        glGetFloatv(GL_POLYGON_OFFSET_UNITS, &s.offsetUnits);
        return s;
    }
};

TEST_P(GlWarmUpTest, WarmUpLeavesTheStateAndThePixelsAsItFoundThem) {
    if (!backend_) GTEST_SKIP();
    MakeWorld();
    Tick();
    ReadBack();
    const std::vector<uint8_t> drawn = pixels_;

    // Whatever the caller had set, however odd: it must all come back.
    unsigned texture = 0;
    glGenTextures(1, &texture);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, texture);
    glActiveTexture(GL_TEXTURE0);
    gl::GlProgram program;
    ASSERT_TRUE(program.Build("Caller's", "void main() { gl_Position = vec4(0.0); }\n",
                              "out vec4 o; void main() { o = vec4(1.0); }\n"));
    program.Use();
    glViewport(3, 4, 50, 40);
    glEnable(GL_SCISSOR_TEST);
    glScissor(5, 6, 7, 8);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_DST_COLOR, GL_ZERO, GL_ONE, GL_ONE);
    glBlendEquation(GL_FUNC_REVERSE_SUBTRACT);
    glDisable(GL_DEPTH_TEST);
    glDepthFunc(GL_GREATER);
    glDepthMask(GL_FALSE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_FRONT);
    glFrontFace(GL_CW);
    glColorMask(GL_TRUE, GL_FALSE, GL_TRUE, GL_FALSE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(2.0f, 5.0f);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 2);
    const GlState before = GlState::Read();

    // A box right in front of the camera: drawn for real it would cover most of the screen.
    MakeBox({0, 3, -6.5f}, glm::vec3(1.0f), MakeMaterial(ShaderKind::Unlit, {1, 1, 1, 1}));
    backend().Prewarm(Frame(), 1.0e6f);
    backend().Prewarm(Frame(), 1.0e6f);
    const GlState after = GlState::Read();

    EXPECT_EQ(after.viewport, before.viewport);
    EXPECT_EQ(after.scissorBox, before.scissorBox);
    EXPECT_EQ(after.colorMask, before.colorMask);
    EXPECT_EQ(after.depthTest, before.depthTest);
    EXPECT_EQ(after.cullFace, before.cullFace);
    EXPECT_EQ(after.blend, before.blend);
    EXPECT_EQ(after.scissor, before.scissor);
    EXPECT_EQ(after.polygonOffset, before.polygonOffset);
    EXPECT_EQ(after.depthMask, before.depthMask);
    EXPECT_EQ(after.depthFunc, before.depthFunc);
    EXPECT_EQ(after.cullMode, before.cullMode);
    EXPECT_EQ(after.frontFace, before.frontFace);
    EXPECT_EQ(after.blendSrc, before.blendSrc);
    EXPECT_EQ(after.blendDst, before.blendDst);
    EXPECT_EQ(after.blendSrcAlpha, before.blendSrcAlpha);
    EXPECT_EQ(after.blendDstAlpha, before.blendDstAlpha);
    EXPECT_EQ(after.blendEquation, before.blendEquation);
    EXPECT_EQ(after.program, before.program);
    EXPECT_EQ(after.vertexArray, before.vertexArray);
    EXPECT_EQ(after.arrayBuffer, before.arrayBuffer);
    EXPECT_EQ(after.framebuffer, before.framebuffer);
    EXPECT_EQ(after.activeTexture, before.activeTexture);
    EXPECT_EQ(after.textures, before.textures);
    EXPECT_EQ(after.unpackAlignment, before.unpackAlignment);
    EXPECT_EQ(after.offsetFactor, before.offsetFactor);
    EXPECT_EQ(after.offsetUnits, before.offsetUnits);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    EXPECT_EQ(backend().programsBuilt(), gl::GlRenderBackend::programCount());

    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    ReadBack();
    EXPECT_TRUE(pixels_ == drawn) << "the warm-up drew into the frame";
    glDeleteTextures(1, &texture);
}

// Loading frames (the UI covers the screen) warm the world under them; the first frame that
// shows it looks exactly as one drawn by a backend that never warmed anything.
TEST_P(GlWarmUpTest, AWarmedFrameLooksLikeAColdOne) {
    if (!backend_) GTEST_SKIP();
    MakeWorld();
    Tick();
    ReadBack();
    const std::vector<uint8_t> cold = pixels_;
    NewBackend();
    for (int i = 0; i < 3; ++i) backend().Prewarm(Frame(), 1.0e6f);
    Tick();
    ReadBack();
    EXPECT_TRUE(pixels_ == cold);
}

std::string CompileName(const ::testing::TestParamInfo<CompileCase>& param) { return param.param.name; }
INSTANTIATE_TEST_SUITE_P(Compile, GlWarmUpTest, ::testing::ValuesIn(kCases), CompileName);

struct FirstDrawCase {
    const char* name;
    ShaderKind kind;
    glm::vec4 color;
    Rgb expected;  // at the box's centre
    int tolerance;
};
void PrintTo(const FirstDrawCase& c, std::ostream* os) { *os << c.name; }

class GlFirstDrawTest : public testsupport::GlSceneTest,
                        public ::testing::WithParamInterface<std::tuple<CompileCase, FirstDrawCase>> {
protected:
    GlFirstDrawTest() : GlSceneTest(kWidth, kHeight) {}
    void SetUp() override {
        GlSceneTest::SetUp();
        if (!backend_) return;
        world().SetBackend(nullptr);
        gl::GlRenderBackend::Settings settings;
        settings.parallelCompile = std::get<0>(GetParam()).parallel;
        auto backend = gl::GlRenderBackend::Create(settings);
        ASSERT_NE(backend, nullptr);
        backend_ = backend.get();
        world().SetBackend(std::move(backend));
    }
};

// A camera's first frame after the backend is made, with no loading frame before it: the
// program it needs is built right then, and the box is drawn (not left out).
TEST_P(GlFirstDrawTest, AProgramNotBuiltYetIsBuiltForItsFirstDraw) {
    if (!backend_) GTEST_SKIP();
    const FirstDrawCase& c = std::get<1>(GetParam());
    EXPECT_EQ(backend().programsBuilt(), 0) << "only the UI's program is built at creation";
    Camera& camera = MakeCamera({0, 0, -6}, {0, 0, 0}, kBackground);
    MakeSun({0, 0, 0});
    MakeBox({0, 0, 0}, glm::vec3(2.0f), MakeMaterial(c.kind, c.color));
    Tick();
    ReadBack();
    const Rgb centre = AtWorld(camera, {0, 0, 0});
    EXPECT_LE(Distance(centre, c.expected), c.tolerance) << centre;
    EXPECT_LE(Distance(At(1, 1), {51, 102, 153}), 3) << "background " << At(1, 1);
    EXPECT_GE(backend().programsBuilt(), 1);
    EXPECT_EQ(backend().lastStats().instances, 1);
}

// A skybox camera's first frame: the sky's program is built for it too.
TEST_P(GlWarmUpTest, TheSkyIsDrawnOnTheFirstFrame) {
    if (!backend_) GTEST_SKIP();
    Camera& camera = MakeCamera({0, 0, -6}, {0, 0, 0}, kBackground);
    camera.clearFlags = CameraClearFlags::Skybox;
    Tick();
    ReadBack();
    // Not the background colour, not black: the gradient between the fog and sky colours.
    const Rgb middle = At(kWidth / 2.0f, kHeight / 2.0f);
    EXPECT_GT(Distance(middle, {51, 102, 153}), 20) << middle;
    EXPECT_GT(middle.r + middle.g + middle.b, 60) << middle;
}

const FirstDrawCase kFirstDraws[] = {
    {"Lit", ShaderKind::Lit, {1, 0, 0, 1}, {230, 0, 0}, 90},
    {"Unlit", ShaderKind::Unlit, {0, 1, 0, 1}, {0, 255, 0}, 6},
    {"RadialFill", ShaderKind::RadialFill, {1, 1, 0, 1}, {255, 255, 0}, 6},
};

std::string FirstDrawName(const ::testing::TestParamInfo<std::tuple<CompileCase, FirstDrawCase>>& param) {
    return std::string(std::get<0>(param.param).name) + "_" + std::get<1>(param.param).name;
}
INSTANTIATE_TEST_SUITE_P(Kinds, GlFirstDrawTest,
                         ::testing::Combine(::testing::ValuesIn(kCases), ::testing::ValuesIn(kFirstDraws)), FirstDrawName);

}  // namespace
