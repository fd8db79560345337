#include "engine/render/gl/GlRenderBackend.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/render/ColorSpace.h"
#include "engine/render/FrameDescription.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderBatcher.h"
#include "engine/render/ShadowFit.h"
#include "engine/render/Texture2D.h"
#include "engine/render/gl/Gl.h"
#include "engine/render/gl/GlMeshCache.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/GlShadowMap.h"
#include "engine/render/gl/GlStateSnapshot.h"
#include "engine/render/gl/GlTextureCache.h"
#include "engine/render/gl/GlUiPass.h"
#include "engine/render/gl/GlWorldShaders.h"
#include "engine/render/gl/UiCover.h"

namespace engine::gl {

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kWorldKinds = 5;      // Lit, Unlit, Sprite, RadialFill, Particle
constexpr int kEvictAfter = 300;    // submits a mesh or texture may stay unused before it is freed
constexpr int kEvictEvery = 60;

static_assert(sizeof(InstanceRecord) == kInstanceVec4s * sizeof(glm::vec4), "instance record out of step with the shader");
static_assert(static_cast<int>(ShaderKind::Particle) == kWorldKinds - 1, "one world program per kind before UI");

struct WorldProgram {
    GlProgram program;
    int viewProjection = -1;
    int view = -1;
    int shadowMatrix = -1;
    int shadowNormalOffset = -1;
    int cameraPosition = -1;
    int lightDirection = -1;
    int lightColor = -1;
    int ambient = -1;
    int fogColor = -1;
    int fog = -1;
    int shadow = -1;
    int shadowStrength = -1;
    int additive = -1;
};

// The programs besides the UI's, by slot: one per world kind, then the shadow and sky passes.
// They are built on the loading screen's frames or, at the latest, right before their first draw.
constexpr int kShadowSlot = kWorldKinds;
constexpr int kSkySlot = kWorldKinds + 1;
constexpr int kSlots = kWorldKinds + 2;
// The order of the loading frames' builds: what a world frame needs first.
constexpr std::array<int, kSlots> kBuildOrder = {0, kShadowSlot, kSkySlot, 1, 2, 4, 3};

enum class Build { NotStarted, Pending, Ready, Failed };

// A loading frame's share of the time for building programs and warming the driver's variants:
// the rest of a 60 fps frame is the loading screen's own.
constexpr float kLoadingWorkMs = 8.0f;

struct WarmKey {
    int kind = 0;
    int blend = 0;  // 0 opaque, 1 alpha, 2 additive
    bool cull = false;
    unsigned texture = 0;
    bool operator==(const WarmKey&) const = default;
};

}  // namespace

struct GlRenderBackend::Impl {
    std::array<WorldProgram, kWorldKinds> world;
    GlProgram shadowProgram;
    int shadowViewProjection = -1;
    GlProgram skyProgram;
    int skyInverseViewProjection = -1;
    int skyHorizon = -1;
    int skyZenith = -1;
    std::array<Build, kSlots> builds{};
    bool parallelCompile = false;
    // Made with the programs, not at creation: a 2048² depth texture costs a software
    // rasteriser some 17 ms, which the first frame does not need.
    bool shadowMapTried = false;

    // What the warm-up already drew once (so the driver compiled its variant).
    std::vector<WarmKey> warmed;
    bool warmedShadow = false;
    bool warmedSky = false;
    // Whether this Prewarm call did any work yet: the first step is taken even past its deadline.
    bool stepped = false;
    std::unique_ptr<Material> warmLit, warmSmoke, warmGlow;
    CameraFrame warmCamera;

    GlMeshCache meshes;
    GlTextureCache textures;
    GlShadowMap shadowMap;
    GlUiPass ui;
    bool uiReady = false;

    unsigned instanceBuffer = 0;
    size_t instanceCapacity = 0;  // bytes
    unsigned shadowBuffer = 0;    // the shadow pass's model matrices
    size_t shadowCapacity = 0;    // bytes
    unsigned emptyVertexArray = 0;
    unsigned whiteTexture = 0;
    unsigned particleTexture = 0;

    RenderBatcher batcher;

    FrameStats stats;
    FrameStats last;
    int submits = 0;
    int width = 0;
    int height = 0;
    bool drawn = false;
    Clock::time_point lastStart;

    ~Impl() {
        if (instanceBuffer) glDeleteBuffers(1, &instanceBuffer);
        if (shadowBuffer) glDeleteBuffers(1, &shadowBuffer);
        if (emptyVertexArray) glDeleteVertexArrays(1, &emptyVertexArray);
        if (whiteTexture) glDeleteTextures(1, &whiteTexture);
        if (particleTexture) glDeleteTextures(1, &particleTexture);
    }

    bool Init(const GlRenderBackend::Settings& settings);
    GlProgram& ProgramOf(int slot);
    void BeginProgram(int slot);
    void FinishProgram(int slot);
    // True when the slot's program can draw: built now if it is not yet (waiting for the driver).
    bool Ensure(int slot);
    // Loading-frame work until `deadline`: starts builds in order, finishes those the driver is done
    // with. At least one step when any is left. True when every program is built (or failed).
    bool BuildSome(Clock::time_point deadline);
    // The shadow map, made on first need. False when the driver cannot render into one.
    bool EnsureShadowMap();
    void Warm(const FrameDescription& frame, const LightDescription& light, Clock::time_point deadline);

    void DrawCamera(const FrameDescription& frame, const CameraFrame& camera, const LightDescription& light);
    void Upload();
    void DrawShadowBatch(const ShadowBatch& batch, bool warm);
    void DrawShadows(const ShadowFit& fit, bool warm);
    void Clear(const CameraFrame& camera);
    void DrawSky(const FrameDescription& frame, const CameraFrame& camera);
    // The camera's uniforms, the shadow map on unit 1 and the depth and face state its batches draw with.
    void BeginCamera(const FrameDescription& frame, const CameraFrame& camera, const LightDescription& light,
                     bool shadows);
    void SetCameraUniforms(const FrameDescription& frame, const CameraFrame& camera, const LightDescription& light,
                           const ShadowFit* fit);
    // Sets the batch's program and state; false when its program cannot draw.
    bool BindBatch(const RenderBatch& batch, int& boundProgram);
    void DrawBatch(const RenderBatch& batch, bool warm);
    // The warm-up's own small scene, for the frames before the world exists.
    const CameraFrame& WarmScene(int width, int height);
    void WarmCamera(const FrameDescription& frame, const CameraFrame& camera, const LightDescription& light,
                    Clock::time_point deadline);
};

GlProgram& GlRenderBackend::Impl::ProgramOf(int slot) {
    if (slot == kShadowSlot) return shadowProgram;
    if (slot == kSkySlot) return skyProgram;
    return world[static_cast<size_t>(slot)].program;
}

void GlRenderBackend::Impl::BeginProgram(int slot) {
    Build& b = builds[static_cast<size_t>(slot)];
    if (b != Build::NotStarted) return;
    bool begun = false;
    if (slot == kShadowSlot) {
        begun = shadowProgram.Begin("Shadow", ShadowVertexBody(), ShadowFragmentBody(), parallelCompile);
    } else if (slot == kSkySlot) {
        begun = skyProgram.Begin("Sky", SkyVertexBody(), SkyFragmentBody(), parallelCompile);
    } else {
        const std::string defines = WorldDefines(slot);
        const std::string name = std::string("World ") + ToString(static_cast<ShaderKind>(slot));
        begun = world[static_cast<size_t>(slot)].program.Begin(name, defines + std::string(WorldVertexBody()),
                                                               defines + std::string(WorldFragmentBody()),
                                                               parallelCompile);
    }
    b = begun ? Build::Pending : Build::Failed;
}

void GlRenderBackend::Impl::FinishProgram(int slot) {
    Build& b = builds[static_cast<size_t>(slot)];
    if (b != Build::Pending) return;
    if (!ProgramOf(slot).Finish()) {
        b = Build::Failed;
        Log::Error("GlRenderBackend: what needs this program is not drawn (see the error above)");
        return;
    }
    b = Build::Ready;
    if (slot == kShadowSlot) {
        shadowViewProjection = shadowProgram.Uniform("u_lightViewProjection");
    } else if (slot == kSkySlot) {
        skyInverseViewProjection = skyProgram.Uniform("u_inverseViewProjection");
        skyHorizon = skyProgram.Uniform("u_horizonColor");
        skyZenith = skyProgram.Uniform("u_zenithColor");
    } else {
        WorldProgram& w = world[static_cast<size_t>(slot)];
        const GlProgram& p = w.program;
        w.viewProjection = p.Uniform("u_viewProjection");
        w.view = p.Uniform("u_view");
        w.shadowMatrix = p.Uniform("u_shadowMatrix");
        w.shadowNormalOffset = p.Uniform("u_shadowNormalOffset");
        w.cameraPosition = p.Uniform("u_cameraPosition");
        w.lightDirection = p.Uniform("u_lightDirection");
        w.lightColor = p.Uniform("u_lightColor");
        w.ambient = p.Uniform("u_ambient");
        w.fogColor = p.Uniform("u_fogColor");
        w.fog = p.Uniform("u_fog");
        w.shadow = p.Uniform("u_shadow");
        w.shadowStrength = p.Uniform("u_shadowStrength");
        w.additive = p.Uniform("u_additive");
        // SetSampler binds the program: put back the one the caller had.
        GLint current = 0;
        glGetIntegerv(GL_CURRENT_PROGRAM, &current);
        p.SetSampler("u_mainTex", 0);
        if (p.Uniform("u_shadowMap") >= 0) p.SetSampler("u_shadowMap", 1);
        glUseProgram(static_cast<GLuint>(current));
    }
}

bool GlRenderBackend::Impl::Ensure(int slot) {
    BeginProgram(slot);
    FinishProgram(slot);
    return builds[static_cast<size_t>(slot)] == Build::Ready;
}

bool GlRenderBackend::Impl::EnsureShadowMap() {
    if (!shadowMapTried) {
        shadowMapTried = true;
        GLint texture = 0;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture);
        shadowMap.Init(kShadowMapSize);
        glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(texture));
    }
    return shadowMap.valid();
}

bool GlRenderBackend::Impl::BuildSome(Clock::time_point deadline) {
    bool left = false;
    for (int slot : kBuildOrder) {
        Build& b = builds[static_cast<size_t>(slot)];
        if (b == Build::NotStarted && (!stepped || Clock::now() < deadline)) {
            BeginProgram(slot);
            stepped = true;
        }
        if (b == Build::Pending && ProgramOf(slot).Done() && (!stepped || !parallelCompile || Clock::now() < deadline)) {
            FinishProgram(slot);
            stepped = true;
        }
        left |= b == Build::NotStarted || b == Build::Pending;
        if (slot == kShadowSlot && !shadowMapTried && (!stepped || Clock::now() < deadline)) {
            EnsureShadowMap();
            stepped = true;
        }
    }
    return !left;
}

bool GlRenderBackend::Impl::Init(const GlRenderBackend::Settings& settings) {
    parallelCompile = settings.parallelCompile && HasExtension("GL_KHR_parallel_shader_compile");
    glGenBuffers(1, &instanceBuffer);
    glGenBuffers(1, &shadowBuffer);
    glGenVertexArrays(1, &emptyVertexArray);
    glGenTextures(1, &whiteTexture);
    glBindTexture(GL_TEXTURE_2D, whiteTexture);
    const uint8_t white[4] = {255, 255, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_SRGB8_ALPHA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    // Particles without a texture of their own are soft round puffs, not squares.
    glGenTextures(1, &particleTexture);
    glBindTexture(GL_TEXTURE_2D, particleTexture);
    constexpr int kPuff = 64;
    std::vector<uint8_t> puff(static_cast<size_t>(kPuff * kPuff * 4), 255);
    for (int y = 0; y < kPuff; ++y) {
        for (int x = 0; x < kPuff; ++x) {
            float dx = (static_cast<float>(x) + 0.5f) / kPuff * 2.0f - 1.0f;
            float dy = (static_cast<float>(y) + 0.5f) / kPuff * 2.0f - 1.0f;
            float t = std::clamp(1.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
            float alpha = std::min(1.0f, t * t * (3.0f - 2.0f * t) * 1.6f);
            puff[static_cast<size_t>((y * kPuff + x) * 4 + 3)] = static_cast<uint8_t>(std::lround(alpha * 255.0f));
        }
    }
    glTexImage2D(GL_TEXTURE_2D, 0, GL_SRGB8_ALPHA8, kPuff, kPuff, 0, GL_RGBA, GL_UNSIGNED_BYTE, puff.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

    uiReady = ui.Init();
    if (!uiReady) Log::Error("The UI pass could not be set up; the frame is drawn without its canvases");
    return true;
}

void GlRenderBackend::Impl::Upload() {
    const std::vector<InstanceRecord>& instances = batcher.instances();
    const size_t bytes = instances.size() * sizeof(InstanceRecord);
    if (bytes == 0) return;
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    if (bytes > instanceCapacity) {
        instanceCapacity = std::max(bytes, instanceCapacity * 2);
    }
    // Orphaning: the driver hands out fresh storage while earlier draws still read the old one.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), instances.data());
}

void GlRenderBackend::Impl::DrawShadowBatch(const ShadowBatch& batch, bool warm) {
    const GlMeshCache::Entry& e = meshes.Get(*batch.mesh, submits);
    if (e.indexCount == 0 || batch.count == 0) return;
    glBindVertexArray(e.vao);
    glBindBuffer(GL_ARRAY_BUFFER, shadowBuffer);
    const size_t base = static_cast<size_t>(batch.first) * sizeof(glm::mat4);
    // The shader reads the matrix (locations 4..7); the rest of the record's locations stay
    // enabled in the mesh's vertex array, so they repeat the matrix rather than read past the end.
    for (int i = 0; i < kInstanceVec4s; ++i) {
        glVertexAttribPointer(static_cast<GLuint>(kInstanceAttribute + i), 4, GL_FLOAT, GL_FALSE, sizeof(glm::mat4),
                              reinterpret_cast<const void*>(base + static_cast<size_t>(i % 4) * sizeof(glm::vec4)));
    }
    glDrawElementsInstanced(GL_TRIANGLES, e.indexCount, GL_UNSIGNED_INT, nullptr,
                            warm ? 1 : static_cast<GLsizei>(batch.count));
    ++stats.drawCalls;
}

void GlRenderBackend::Impl::DrawBatch(const RenderBatch& batch, bool warm) {
    const Mesh* mesh = batch.mesh ? batch.mesh : Mesh::Primitive(PrimitiveType::Quad).get();
    const GlMeshCache::Entry& e = meshes.Get(*mesh, submits);
    if (e.indexCount == 0 || batch.count == 0) return;
    glBindVertexArray(e.vao);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    const size_t base = static_cast<size_t>(batch.first) * sizeof(InstanceRecord);
    for (int i = 0; i < kInstanceVec4s; ++i) {
        glVertexAttribPointer(static_cast<GLuint>(kInstanceAttribute + i), 4, GL_FLOAT, GL_FALSE, sizeof(InstanceRecord),
                              reinterpret_cast<const void*>(base + static_cast<size_t>(i) * sizeof(glm::vec4)));
    }
    glDrawElementsInstanced(GL_TRIANGLES, e.indexCount, GL_UNSIGNED_INT, nullptr,
                            warm ? 1 : static_cast<GLsizei>(batch.count));
    ++stats.drawCalls;
    stats.instances += static_cast<int>(batch.count);
    stats.triangles += e.indexCount / 3 * static_cast<int>(batch.count);
}

void GlRenderBackend::Impl::DrawShadows(const ShadowFit& fit, bool warm) {
    // Not bound for sampling while it is being drawn into.
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);
    shadowMap.BeginPass();  // under the warm-up's empty scissor box the clear touches nothing
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    // Both faces: thin parts (walls, wings) must cast from either side.
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 3.0f);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    shadowProgram.Use();
    glUniformMatrix4fv(shadowViewProjection, 1, GL_FALSE, &fit.viewProjection[0][0]);
    glBindBuffer(GL_ARRAY_BUFFER, shadowBuffer);
    shadowCapacity = std::max(batcher.shadowModelCount() * sizeof(glm::mat4), shadowCapacity);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(shadowCapacity), nullptr, GL_STREAM_DRAW);
    size_t at = 0;
    for (std::span<const glm::mat4> models : batcher.shadowModelRuns()) {
        if (!models.empty()) {
            glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(at * sizeof(glm::mat4)),
                            static_cast<GLsizeiptr>(models.size_bytes()), models.data());
        }
        at += models.size();
    }
    // Every caster has the same vertex layout: one draw warms what all of them use.
    for (const ShadowBatch& b : batcher.shadowBatches()) {
        DrawShadowBatch(b, warm);
        if (warm) break;
    }
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GlRenderBackend::Impl::Clear(const CameraFrame& camera) {
    const GLint x = static_cast<GLint>(std::lround(camera.pixelRect.x));
    const GLint y = static_cast<GLint>(std::lround(camera.pixelRect.y));
    const GLsizei w = static_cast<GLsizei>(std::lround(camera.pixelRect.width));
    const GLsizei h = static_cast<GLsizei>(std::lround(camera.pixelRect.height));
    glViewport(x, y, w, h);
    if (camera.clearFlags == CameraClearFlags::Nothing) return;
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, w, h);
    glDepthMask(GL_TRUE);
    GLbitfield mask = GL_DEPTH_BUFFER_BIT;
    if (camera.clearFlags == CameraClearFlags::SolidColor) {
        // Authored in sRGB and stored as is: the framebuffer holds encoded values.
        const glm::vec4& c = camera.backgroundColor;
        glClearColor(c.r, c.g, c.b, 1.0f);
        mask |= GL_COLOR_BUFFER_BIT;
    }
    glClear(mask);
    glDisable(GL_SCISSOR_TEST);
}

void GlRenderBackend::Impl::DrawSky(const FrameDescription& frame, const CameraFrame& camera) {
    // After the opaque batches, on the far plane: the depth test leaves only the pixels
    // nothing covers, so the sky is not shaded under the ground.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    skyProgram.Use();
    glm::mat4 inverse = glm::inverse(camera.viewProjection);
    glUniformMatrix4fv(skyInverseViewProjection, 1, GL_FALSE, &inverse[0][0]);
    glm::vec3 horizon = SrgbToLinear(frame.settings.fogColor);
    glm::vec3 zenith = SrgbToLinear(frame.settings.skyColor);
    glUniform3fv(skyHorizon, 1, &horizon[0]);
    glUniform3fv(skyZenith, 1, &zenith[0]);
    glBindVertexArray(emptyVertexArray);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats.drawCalls;
    glDepthMask(GL_TRUE);
}

void GlRenderBackend::Impl::BeginCamera(const FrameDescription& frame, const CameraFrame& camera,
                                        const LightDescription& light, bool shadows) {
    SetCameraUniforms(frame, camera, light, shadows ? &camera.shadowFit : nullptr);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowMap.valid() ? shadowMap.texture() : 0);
    glActiveTexture(GL_TEXTURE0);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glFrontFace(GL_CCW);
    glCullFace(GL_BACK);
}

void GlRenderBackend::Impl::SetCameraUniforms(const FrameDescription& frame, const CameraFrame& camera,
                                              const LightDescription& light, const ShadowFit* fit) {
    const RenderSettings& s = frame.settings;
    const glm::vec3 towardsLight = -glm::normalize(light.direction);
    const glm::vec3 lightColor = SrgbToLinear(light.color) * light.intensity;
    const glm::vec3 ambient = SrgbToLinear(s.ambientColor);
    const glm::vec3 fogColor = SrgbToLinear(s.fogColor);
    const float fogSpan = std::max(s.fogEnd - s.fogStart, 1e-3f);
    const glm::vec3 fog(s.fogStart, 1.0f / fogSpan, s.fog ? 1.0f : 0.0f);
    const float fadeLength = std::max(s.shadowDistance * 0.15f, 1e-3f);
    const glm::vec4 shadow(fit ? 1.0f : 0.0f, 1.0f / static_cast<float>(std::max(shadowMap.size(), 1)),
                           s.shadowDistance - fadeLength, 1.0f / fadeLength);
    const glm::mat4 shadowMatrix = fit ? fit->viewProjection : glm::mat4(1.0f);
    for (WorldProgram& w : world) {
        if (!w.program.valid()) continue;  // built later sets nothing: it is given these on its first camera
        w.program.Use();
        glUniformMatrix4fv(w.viewProjection, 1, GL_FALSE, &camera.viewProjection[0][0]);
        glUniformMatrix4fv(w.view, 1, GL_FALSE, &camera.view[0][0]);
        glUniformMatrix4fv(w.shadowMatrix, 1, GL_FALSE, &shadowMatrix[0][0]);
        glUniform1f(w.shadowNormalOffset, fit ? fit->texelWorldSize * 1.5f : 0.0f);
        glUniform3fv(w.cameraPosition, 1, &camera.position[0]);
        glUniform3fv(w.lightDirection, 1, &towardsLight[0]);
        glUniform3fv(w.lightColor, 1, &lightColor[0]);
        glUniform3fv(w.ambient, 1, &ambient[0]);
        glUniform3fv(w.fogColor, 1, &fogColor[0]);
        glUniform3fv(w.fog, 1, &fog[0]);
        glUniform4fv(w.shadow, 1, &shadow[0]);
        glUniform1f(w.shadowStrength, std::clamp(s.shadowStrength, 0.0f, 1.0f));
        glUniform1f(w.additive, 0.0f);
    }
}

bool GlRenderBackend::Impl::BindBatch(const RenderBatch& b, int& boundProgram) {
    const int kind = static_cast<int>(b.kind);
    if (builds[static_cast<size_t>(kind)] != Build::Ready) return false;
    WorldProgram& w = world[static_cast<size_t>(kind)];
    if (kind != boundProgram) {
        w.program.Use();
        boundProgram = kind;
    }
    const bool additive = b.transparent && b.material->blendMode == BlendMode::Additive;
    glUniform1f(w.additive, additive ? 1.0f : 0.0f);
    if (b.transparent) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
    } else {
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
    }
    if (b.material->doubleSided || b.kind == ShaderKind::Particle) {
        glDisable(GL_CULL_FACE);
    } else {
        glEnable(GL_CULL_FACE);
    }
    unsigned fallback = b.kind == ShaderKind::Particle ? particleTexture : whiteTexture;
    glBindTexture(GL_TEXTURE_2D, b.texture ? textures.Get(*b.texture, submits) : fallback);
    return true;
}

void GlRenderBackend::Impl::DrawCamera(const FrameDescription& frame, const CameraFrame& camera,
                                       const LightDescription& light) {
    const Clock::time_point start = Clock::now();
    batcher.Build(camera);
    stats.prepareMs += std::chrono::duration<float, std::milli>(Clock::now() - start).count();
    Upload();

    // Programs the loading frames did not get to are built now, before anything draws with them:
    // all of them at once (a millisecond or two each from the driver's cache; a world that draws
    // one kind soon draws the others).
    for (int slot = 0; slot < kSlots; ++slot) Ensure(slot);
    const bool sky = camera.clearFlags == CameraClearFlags::Skybox && Ensure(kSkySlot);

    // The render world fitted the light's volume and listed what casts into it.
    // Bound on unit 1 for every camera, shadows or not, as the shaders were warmed with it.
    const bool shadowMapReady = EnsureShadowMap();
    const bool shadows = camera.shadows && !batcher.shadowBatches().empty() && shadowMapReady && Ensure(kShadowSlot);
    if (shadows) DrawShadows(camera.shadowFit, false);

    Clear(camera);
    BeginCamera(frame, camera, light, shadows);

    int boundProgram = -1;
    bool skyDrawn = !sky;
    for (const RenderBatch& b : batcher.batches()) {
        if (b.transparent && !skyDrawn) {
            DrawSky(frame, camera);
            skyDrawn = true;
            boundProgram = -1;
        }
        if (BindBatch(b, boundProgram)) DrawBatch(b, false);
    }
    if (!skyDrawn) DrawSky(frame, camera);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

const CameraFrame& GlRenderBackend::Impl::WarmScene(int width, int height) {
    // What nearly every world frame draws with: an untextured lit mesh that casts a shadow, the
    // sky, and untextured particles under both blends (particle systems tend to start after the
    // loading screen, so the world's own frames under it have none yet).
    if (!warmLit) {
        warmLit = std::make_unique<Material>(ShaderKind::Lit);
        warmSmoke = std::make_unique<Material>(ShaderKind::Particle);
        warmSmoke->blendMode = BlendMode::Alpha;
        warmGlow = std::make_unique<Material>(ShaderKind::Particle);
        warmGlow->blendMode = BlendMode::Additive;
        const Mesh* cube = Mesh::Primitive(PrimitiveType::Cube).get();
        CameraFrame& c = warmCamera;
        c.clearFlags = CameraClearFlags::Skybox;
        c.shadows = true;
        c.shadowCasters.push_back({cube, glm::mat4(0.0f)});
        DrawItem lit;
        lit.mesh = cube;
        lit.material = warmLit.get();
        lit.model = glm::mat4(0.0f);
        lit.queue = warmLit->renderQueue;
        c.items.push_back(lit);
        c.particles.push_back(ParticleQuad{});
        for (const Material* m : {warmSmoke.get(), warmGlow.get()}) {
            DrawItem p;
            p.kind = DrawKind::Particles;
            p.material = m;
            p.queue = m->renderQueue;
            p.firstParticle = 0;
            p.particleCount = 1;
            c.items.push_back(p);
        }
    }
    warmCamera.pixelRect = Rect{0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)};
    return warmCamera;
}

void GlRenderBackend::Impl::Warm(const FrameDescription& frame, const LightDescription& light,
                                 Clock::time_point deadline) {
    // Each draw below goes through the same state as the frame's own, under an empty scissor box:
    // the driver compiles the variant it will need, and no pixel or depth value changes.
    const FrameStats kept = stats;
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, 0, 0);
    WarmCamera(frame, WarmScene(frame.screenWidth, frame.screenHeight), light, deadline);
    for (const CameraFrame& camera : frame.cameras) WarmCamera(frame, camera, light, deadline);
    stats = kept;
}

void GlRenderBackend::Impl::WarmCamera(const FrameDescription& frame, const CameraFrame& camera,
                                       const LightDescription& light, Clock::time_point deadline) {
    const auto late = [&] { return stepped && Clock::now() >= deadline; };
    {
        if (late()) return;
        batcher.Build(camera);
        Upload();
        const bool shadows = camera.shadows && EnsureShadowMap() && !batcher.shadowBatches().empty();
        if (shadows && !warmedShadow && builds[kShadowSlot] == Build::Ready) {
            DrawShadows(camera.shadowFit, true);
            warmedShadow = true;
            stepped = true;
        }
        const GLint x = static_cast<GLint>(std::lround(camera.pixelRect.x));
        const GLint y = static_cast<GLint>(std::lround(camera.pixelRect.y));
        glViewport(x, y, static_cast<GLsizei>(std::lround(camera.pixelRect.width)),
                   static_cast<GLsizei>(std::lround(camera.pixelRect.height)));
        BeginCamera(frame, camera, light, shadows);
        int boundProgram = -1;
        bool skyDone = camera.clearFlags != CameraClearFlags::Skybox;
        for (const RenderBatch& b : batcher.batches()) {
            if (late()) break;
            if (b.transparent && !skyDone) {
                skyDone = true;
                if (!warmedSky && builds[kSkySlot] == Build::Ready && !late()) {
                    DrawSky(frame, camera);
                    warmedSky = true;
                    stepped = true;
                    boundProgram = -1;
                }
            }
            const bool additive = b.transparent && b.material->blendMode == BlendMode::Additive;
            WarmKey key{static_cast<int>(b.kind), b.transparent ? (additive ? 2 : 1) : 0,
                        !(b.material->doubleSided || b.kind == ShaderKind::Particle),
                        b.texture ? textures.Get(*b.texture, submits) : 0u};
            if (std::find(warmed.begin(), warmed.end(), key) != warmed.end()) continue;
            if (!BindBatch(b, boundProgram)) continue;
            DrawBatch(b, true);
            warmed.push_back(key);
            stepped = true;
        }
        if (!skyDone && !warmedSky && builds[kSkySlot] == Build::Ready && !late()) {
            DrawSky(frame, camera);
            warmedSky = true;
            stepped = true;
        }
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
        glBindVertexArray(0);
    }
}

GlRenderBackend::GlRenderBackend() : impl_(std::make_unique<Impl>()) {}

GlRenderBackend::~GlRenderBackend() = default;

std::unique_ptr<GlRenderBackend> GlRenderBackend::Create() { return Create(Settings{}); }

std::unique_ptr<GlRenderBackend> GlRenderBackend::Create(const Settings& settings) {
    if (glGetString(GL_VERSION) == nullptr) {
        Log::Error("GlRenderBackend needs a current GL context: make the window's context current first");
        return nullptr;
    }
    std::unique_ptr<GlRenderBackend> backend(new GlRenderBackend());
    if (!backend->impl_->Init(settings)) {
        Log::Error("GlRenderBackend: the renderer did not start (see the errors above)");
        return nullptr;
    }
    return backend;
}

namespace {

LightDescription FrameLight(const FrameDescription& frame) {
    LightDescription light;
    light.direction = glm::normalize(glm::vec3(0.35f, -1.0f, 0.45f));
    for (const LightDescription& l : frame.lights) {
        if (l.type == LightType::Directional) return l;
    }
    return light;
}

}  // namespace

void GlRenderBackend::Prewarm(const FrameDescription& frame, float budgetMs) {
    Impl& m = *impl_;
    const Clock::time_point deadline =
        Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<float, std::milli>(budgetMs));
    const GlStateSnapshot saved;
    m.stepped = false;
    const bool built = m.BuildSome(deadline);
    if (built || Clock::now() < deadline) m.Warm(frame, FrameLight(frame), deadline);
    saved.Restore();
}

bool GlRenderBackend::BuildAllPrograms() {
    Impl& m = *impl_;
    GLint current = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &current);
    bool ok = true;
    for (int slot = 0; slot < kSlots; ++slot) ok &= m.Ensure(slot);
    glUseProgram(static_cast<GLuint>(current));
    return ok;
}

int GlRenderBackend::programsBuilt() const {
    return static_cast<int>(std::count(impl_->builds.begin(), impl_->builds.end(), Build::Ready));
}

int GlRenderBackend::programCount() { return kSlots; }

bool GlRenderBackend::parallelCompile() const { return impl_->parallelCompile; }

void GlRenderBackend::Submit(const FrameDescription& frame) {
    Impl& m = *impl_;
    const Clock::time_point start = Clock::now();
    const float sinceLast =
        m.submits > 0 ? std::chrono::duration<float, std::milli>(start - m.lastStart).count() : 0.0f;
    m.lastStart = start;
    ++m.submits;
    m.stats = FrameStats();
    m.stats.frameMs = sinceLast;
    m.width = frame.screenWidth;
    m.height = frame.screenHeight;

    const LightDescription light = FrameLight(frame);

    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    // An opaque screen over everything (the loading screen) hides the world: on a software
    // rasteriser its shadow and camera passes would cost tens of milliseconds a frame for nothing.
    const bool hidden = m.uiReady && UiCoversScreen(frame.ui, m.width, m.height);
    // Such a frame has time to spare (a loading screen): the programs and driver variants the
    // world's first frame needs are made now, a few milliseconds a frame.
    // The very first frame goes out with nothing but its own drawing: the window shows it sooner.
    if ((frame.cameras.empty() || hidden) && m.submits > 1) Prewarm(frame, kLoadingWorkMs);
    if (frame.cameras.empty() || hidden) {
        // Nothing renders the world: do not leave last frame's image (or garbage) under the UI.
        glViewport(0, 0, m.width, m.height);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    if (!hidden) {
        for (const CameraFrame& camera : frame.cameras) m.DrawCamera(frame, camera, light);
    }

    glViewport(0, 0, m.width, m.height);
    if (m.uiReady) {
        m.ui.Draw(frame.ui, m.width, m.height, m.stats);
        if (showStats) {
            const FrameStats& p = m.last;
            std::vector<std::string> lines = {
                fmt::format("Frame {:.1f} ms (CPU {:.2f} ms)", p.frameMs, p.cpuMs),
                fmt::format("Draw calls {}", p.drawCalls),
                fmt::format("Instances {}", p.instances),
                fmt::format("Triangles {}", p.triangles),
            };
            m.ui.DrawOverlay(lines, m.width, m.height);
        }
    }
    glBindVertexArray(0);

    if (m.submits % kEvictEvery == 0) {
        m.meshes.Evict(m.submits, kEvictAfter);
        m.textures.Evict(m.submits, kEvictAfter);
    }
    m.drawn = true;
    m.stats.cpuMs = std::chrono::duration<float, std::milli>(Clock::now() - start).count();
    m.last = m.stats;
}

const FrameStats& GlRenderBackend::lastStats() const { return impl_->last; }

void GlRenderBackend::WaitForGpu() const { glFinish(); }

std::vector<uint8_t> GlRenderBackend::ReadPixels(int& width, int& height) const {
    width = 0;
    height = 0;
    const Impl& m = *impl_;
    if (!m.drawn || m.width <= 0 || m.height <= 0) return {};
    std::vector<uint8_t> bottomUp(static_cast<size_t>(m.width) * static_cast<size_t>(m.height) * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, m.width, m.height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    std::vector<uint8_t> rows(bottomUp.size());
    const size_t stride = static_cast<size_t>(m.width) * 4;
    for (int y = 0; y < m.height; ++y) {
        std::memcpy(&rows[static_cast<size_t>(y) * stride],
                    &bottomUp[static_cast<size_t>(m.height - 1 - y) * stride], stride);
    }
    width = m.width;
    height = m.height;
    return rows;
}

}  // namespace engine::gl
