#include "engine/render/gl/GlRenderBackend.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/render/FrameDescription.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/ShadowFit.h"
#include "engine/render/Texture2D.h"
#include "engine/render/gl/Gl.h"
#include "engine/render/gl/GlMeshCache.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/GlShadowMap.h"
#include "engine/render/gl/GlTextureCache.h"
#include "engine/render/gl/GlUiPass.h"
#include "engine/render/gl/GlWorldShaders.h"

namespace engine::gl {

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kWorldKinds = 5;      // Lit, Unlit, Sprite, RadialFill, Particle
constexpr int kEvictAfter = 300;    // submits a mesh or texture may stay unused before it is freed
constexpr int kEvictEvery = 60;

// "_Color" in a property block replaces the material's colour (as every block value replaces the
// material's); the renderer's tint (sprites) multiplies it.
const int kColorId = Shader::PropertyToID("_Color");
const int kMainTexId = Shader::PropertyToID("_MainTex");
const int kFillId = Shader::PropertyToID("_Fill");
const int kStartAngleId = Shader::PropertyToID("_StartAngle");
const int kClockwiseId = Shader::PropertyToID("_Clockwise");
const int kInvertId = Shader::PropertyToID("_Invert");
const int kSoftnessId = Shader::PropertyToID("_Softness");
const int kCenterId = Shader::PropertyToID("_Center");
const int kBillboardId = Shader::PropertyToID("_Billboard");

// One record of the instance buffer; the layout the world vertex shader reads at locations 4..11.
struct Instance {
    glm::mat4 model{1.0f};
    glm::vec4 color{1.0f};
    glm::vec4 uvRect{0.0f, 0.0f, 1.0f, 1.0f};
    glm::vec4 params{0.0f};
    glm::vec4 params2{0.0f};
};
static_assert(sizeof(Instance) == kInstanceVec4s * sizeof(glm::vec4), "instance record out of step with the shader");

// A run of instances drawn by one call.
struct Batch {
    int kind = 0;
    const Material* material = nullptr;
    const Mesh* mesh = nullptr;
    const Texture2D* texture = nullptr;
    uint32_t first = 0;
    uint32_t count = 0;
    bool transparent = false;
};

// The sort and merge key of an item: what must be equal for two items to share a call.
struct BatchKey {
    int queue = 0;
    int kind = 0;
    const Material* material = nullptr;
    const Texture2D* texture = nullptr;
    const Mesh* mesh = nullptr;
    bool transparent = false;
    glm::vec4 color{1.0f};  // not part of the key: the item's colour, found with its texture

    bool operator<(const BatchKey& o) const {
        if (queue != o.queue) return queue < o.queue;
        if (kind != o.kind) return kind < o.kind;
        if (material != o.material) return std::less<>()(material, o.material);
        if (texture != o.texture) return std::less<>()(texture, o.texture);
        return std::less<>()(mesh, o.mesh);
    }
};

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

float ToLinear(float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }
glm::vec3 ToLinear(const glm::vec4& c) { return {ToLinear(c.r), ToLinear(c.g), ToLinear(c.b)}; }

// Instance colours are decoded here rather than per vertex: thousands of parts, three pow()
// each, would otherwise run for every vertex. A table with interpolation is exact to ~1e-5.
class SrgbTable {
public:
    SrgbTable() {
        for (int i = 0; i <= kSteps; ++i) table_[static_cast<size_t>(i)] = ToLinear(static_cast<float>(i) / kSteps);
    }
    float operator()(float c) const {
        if (!(c > 0.0f)) return 0.0f;
        if (c >= 1.0f) return c == 1.0f ? 1.0f : ToLinear(c);  // HDR tints keep growing
        float x = c * kSteps;
        auto i = static_cast<int>(x);
        float t = x - static_cast<float>(i);
        return table_[static_cast<size_t>(i)] + (table_[static_cast<size_t>(i) + 1] - table_[static_cast<size_t>(i)]) * t;
    }
    glm::vec4 operator()(const glm::vec4& c) const { return {(*this)(c.r), (*this)(c.g), (*this)(c.b), c.a}; }

private:
    static constexpr int kSteps = 1024;
    std::array<float, kSteps + 2> table_{};
};

const SrgbTable& Srgb() {
    static const SrgbTable table;
    return table;
}

int KindIndex(ShaderKind kind) {
    switch (kind) {
        case ShaderKind::Lit: return 0;
        case ShaderKind::Unlit: return 1;
        case ShaderKind::Sprite: return 2;
        case ShaderKind::RadialFill: return 3;
        case ShaderKind::Particle: return 4;
        case ShaderKind::UI: return 1;  // a UI material on a world object draws unlit
    }
    return 1;
}

const MaterialPropertyBlock::Entry* FindValue(const DrawItem& item, int id, MaterialPropertyBlock::ValueType type) {
    if (item.properties) {
        if (const auto* e = item.properties->Find(id, type)) return e;
    }
    return item.material->properties.Find(id, type);
}

float FloatValue(const DrawItem& item, int id, float fallback) {
    const auto* e = FindValue(item, id, MaterialPropertyBlock::ValueType::Float);
    return e ? e->value.x : fallback;
}

glm::vec4 VectorValue(const DrawItem& item, int id, const glm::vec4& fallback) {
    const auto* e = FindValue(item, id, MaterialPropertyBlock::ValueType::Vector);
    return e ? e->value : fallback;
}

// The texture and colour an item draws with, from one pass over its property block.
struct Looks {
    const Texture2D* texture = nullptr;
    glm::vec4 color{1.0f};
};

Looks LooksOf(const DrawItem& item) {
    Looks out{item.texture, item.material->color};
    const Texture2D* blockTexture = nullptr;
    if (item.properties) {
        for (const MaterialPropertyBlock::Entry& e : item.properties->entries()) {
            if (e.id == kColorId && e.type == MaterialPropertyBlock::ValueType::Vector) {
                out.color = e.value;
            } else if (e.id == kMainTexId && e.type == MaterialPropertyBlock::ValueType::Texture) {
                blockTexture = e.texture.get();
            }
        }
    }
    if (!out.texture) out.texture = blockTexture ? blockTexture : item.material->mainTexture.get();
    out.color *= item.color;
    return out;
}

bool IsTransparent(const DrawItem& item) {
    return item.queue >= RenderQueue::kTransparent || item.material->isTransparent();
}

}  // namespace

struct GlRenderBackend::Impl {
    std::array<WorldProgram, kWorldKinds> world;
    GlProgram shadowProgram;
    int shadowViewProjection = -1;
    GlProgram skyProgram;
    int skyInverseViewProjection = -1;
    int skyHorizon = -1;
    int skyZenith = -1;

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

    std::vector<Instance> instances;
    std::vector<Batch> batches;
    std::vector<uint32_t> opaque;
    std::vector<BatchKey> keys;
    struct Group {
        uint32_t representative = 0;  // an item of the group, for its key
        uint32_t count = 0;
        uint32_t next = 0;  // where the group's next item goes while scattering
    };
    std::vector<Group> groups;
    std::vector<uint32_t> groupOf;
    std::vector<uint32_t> groupOrder;
    std::vector<uint32_t> grouped;
    // The shadow pass: the camera's casters grouped by mesh; it reads model matrices only.
    std::vector<glm::mat4> shadowModels;
    std::vector<Batch> shadowBatches;
    struct MeshGroup {
        const Mesh* mesh = nullptr;
        std::vector<glm::mat4> models;
    };
    std::vector<MeshGroup> meshGroups;  // the first usedGroups are this camera's (kept for capacity)
    size_t usedGroups = 0;
    bool sortedShadows = false;  // too many meshes: the models were sorted into shadowModels
    std::vector<uint32_t> casterOrder;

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

    bool Init();
    void DrawCamera(const FrameDescription& frame, const CameraFrame& camera, const LightDescription& light);
    void BuildBatches(const CameraFrame& camera);
    void GroupOpaque();
    void BuildShadowBatches(const CameraFrame& camera);
    void AddInstance(const DrawItem& item, const BatchKey& key, Batch& batch);
    void Upload();
    void DrawShadowBatch(const Batch& batch);
    void DrawShadows(const ShadowFit& fit);
    void Clear(const FrameDescription& frame, const CameraFrame& camera);
    void SetCameraUniforms(const FrameDescription& frame, const CameraFrame& camera, const LightDescription& light,
                           const ShadowFit* fit);
    void DrawBatch(const Batch& batch);
};

bool GlRenderBackend::Impl::Init() {
    for (int k = 0; k < kWorldKinds; ++k) {
        WorldProgram& w = world[static_cast<size_t>(k)];
        std::string defines = WorldDefines(k);
        std::string name = std::string("World ") + ToString(static_cast<ShaderKind>(k));
        if (!w.program.Build(name, defines + std::string(WorldVertexBody()), defines + std::string(WorldFragmentBody())))
            return false;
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
        p.SetSampler("u_mainTex", 0);
        if (p.Uniform("u_shadowMap") >= 0) p.SetSampler("u_shadowMap", 1);
    }
    if (!shadowProgram.Build("Shadow", ShadowVertexBody(), ShadowFragmentBody())) return false;
    shadowViewProjection = shadowProgram.Uniform("u_lightViewProjection");
    if (!skyProgram.Build("Sky", SkyVertexBody(), SkyFragmentBody())) return false;
    skyInverseViewProjection = skyProgram.Uniform("u_inverseViewProjection");
    skyHorizon = skyProgram.Uniform("u_horizonColor");
    skyZenith = skyProgram.Uniform("u_zenithColor");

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

    shadowMap.Init(kShadowMapSize);
    uiReady = ui.Init();
    if (!uiReady) Log::Error("The UI pass could not be set up; the frame is drawn without its canvases");
    return true;
}

void GlRenderBackend::Impl::AddInstance(const DrawItem& item, const BatchKey& key, Batch& batch) {
    const int kind = key.kind;
    Instance& in = instances.emplace_back();
    in.model = item.model;
    in.color = Srgb()(key.color);
    in.uvRect = item.uvRect;
    in.params.x = item.receiveShadows ? 1.0f : 0.0f;
    if (kind == KindIndex(ShaderKind::RadialFill)) {
        in.params = glm::vec4(std::clamp(FloatValue(item, kFillId, 1.0f), 0.0f, 1.0f),
                              FloatValue(item, kStartAngleId, 0.0f), FloatValue(item, kClockwiseId, 1.0f),
                              FloatValue(item, kInvertId, 0.0f));
        glm::vec4 centre = VectorValue(item, kCenterId, glm::vec4(0.5f, 0.5f, 0.0f, 0.0f));
        in.params2 = glm::vec4(std::max(FloatValue(item, kSoftnessId, 0.0f), 0.0f), centre.x, centre.y, 0.0f);
    }
    if (kind != KindIndex(ShaderKind::Lit) && kind != KindIndex(ShaderKind::Particle)) {
        in.params2.w = FloatValue(item, kBillboardId, 0.0f);
    }
    ++batch.count;
}

void GlRenderBackend::Impl::BuildBatches(const CameraFrame& camera) {
    instances.clear();
    batches.clear();
    const std::vector<DrawItem>& items = camera.items;

    // Opaque items: grouped by what they share, front to back inside a group (the sort is
    // stable and the render world already ordered them front to back).
    opaque.clear();
    keys.resize(items.size());
    size_t firstTransparent = items.size();
    for (size_t i = 0; i < items.size(); ++i) {
        const DrawItem& item = items[i];
        BatchKey& k = keys[i];
        k.queue = item.queue;
        // Particle items always take the billboard path; a mesh with a particle material draws
        // like a sprite (the particle path reads its instance record differently).
        if (item.kind == DrawKind::Particles) {
            k.kind = KindIndex(ShaderKind::Particle);
        } else if (item.material->shader() == ShaderKind::Particle) {
            k.kind = KindIndex(ShaderKind::Sprite);
        } else {
            k.kind = KindIndex(item.material->shader());
        }
        k.material = item.material;
        Looks looks = LooksOf(item);
        k.texture = looks.texture;
        k.color = looks.color;
        k.mesh = item.kind == DrawKind::Particles ? nullptr : item.mesh;
        k.transparent = IsTransparent(item);
        if (k.transparent) {
            firstTransparent = std::min(firstTransparent, i);
        } else {
            opaque.push_back(static_cast<uint32_t>(i));
        }
    }
    GroupOpaque();

    auto append = [&](uint32_t index, bool transparent) {
        const DrawItem& item = items[index];
        const BatchKey& k = keys[index];
        if (item.kind == DrawKind::Mesh && (!item.mesh || item.mesh->triangleCount() == 0)) return;
        bool merge = !batches.empty() && batches.back().transparent == transparent;
        if (merge) {
            const Batch& b = batches.back();
            merge = b.kind == k.kind && b.material == k.material && b.texture == k.texture && b.mesh == k.mesh;
        }
        if (!merge) {
            Batch& b = batches.emplace_back();
            b.kind = k.kind;
            b.material = k.material;
            b.mesh = k.mesh;
            b.texture = k.texture;
            b.first = static_cast<uint32_t>(instances.size());
            b.transparent = transparent;
        }
        Batch& b = batches.back();
        if (item.kind == DrawKind::Particles) {
            const glm::vec4 tint = k.color;
            uint32_t end = std::min<uint32_t>(item.firstParticle + item.particleCount,
                                              static_cast<uint32_t>(camera.particles.size()));
            for (uint32_t p = item.firstParticle; p < end; ++p) {
                const ParticleQuad& q = camera.particles[p];
                Instance& in = instances.emplace_back();
                in.model[0] = glm::vec4(q.position, q.size);
                in.model[1] = glm::vec4(q.rotation, 0.0f, 0.0f, 0.0f);
                in.color = Srgb()(q.color * tint);
                ++b.count;
            }
        } else {
            AddInstance(item, k, b);
        }
    };
    for (uint32_t i : opaque) append(i, false);
    for (size_t i = firstTransparent; i < items.size(); ++i) {
        if (keys[i].transparent) append(static_cast<uint32_t>(i), true);
    }
}

void GlRenderBackend::Impl::BuildShadowBatches(const CameraFrame& camera) {
    shadowBatches.clear();
    shadowModels.clear();
    usedGroups = 0;
    sortedShadows = false;
    const std::vector<ShadowCaster>& casters = camera.shadowCasters;
    if (!camera.shadows || casters.empty()) return;
    auto emit = [&](const Mesh* mesh, uint32_t first, uint32_t count) {
        if (!mesh || mesh->triangleCount() == 0 || count == 0) return;
        Batch& b = shadowBatches.emplace_back();
        b.mesh = mesh;
        b.first = first;
        b.count = count;
    };

    // Casters share a handful of meshes (the level's parts are primitives): one pass drops each
    // model into its mesh's list (found in a short list, the previous caster's first), and the
    // lists are uploaded one after the other. Many distinct meshes fall back to a sort.
    constexpr size_t kMaxGroups = 64;
    size_t last = 0;
    for (const ShadowCaster& c : casters) {
        if (usedGroups == 0 || meshGroups[last].mesh != c.mesh) {
            size_t g = 0;
            while (g < usedGroups && meshGroups[g].mesh != c.mesh) ++g;
            if (g == usedGroups) {
                if (usedGroups == kMaxGroups) {
                    sortedShadows = true;
                    break;
                }
                if (meshGroups.size() == usedGroups) meshGroups.emplace_back();
                meshGroups[g].mesh = c.mesh;
                meshGroups[g].models.clear();
                ++usedGroups;
            }
            last = g;
        }
        meshGroups[last].models.push_back(c.model);
    }
    if (sortedShadows) {
        usedGroups = 0;
        casterOrder.resize(casters.size());
        for (size_t i = 0; i < casters.size(); ++i) casterOrder[i] = static_cast<uint32_t>(i);
        std::sort(casterOrder.begin(), casterOrder.end(),
                  [&](uint32_t a, uint32_t b) { return std::less<>()(casters[a].mesh, casters[b].mesh); });
        shadowModels.resize(casters.size());
        uint32_t runStart = 0;
        for (uint32_t n = 0; n < casterOrder.size(); ++n) {
            shadowModels[n] = casters[casterOrder[n]].model;
            if (n + 1 == casterOrder.size() || casters[casterOrder[n + 1]].mesh != casters[casterOrder[n]].mesh) {
                emit(casters[casterOrder[n]].mesh, runStart, n + 1 - runStart);
                runStart = n + 1;
            }
        }
        return;
    }
    uint32_t offset = 0;
    for (size_t g = 0; g < usedGroups; ++g) {
        const auto count = static_cast<uint32_t>(meshGroups[g].models.size());
        emit(meshGroups[g].mesh, offset, count);
        offset += count;
    }
}

void GlRenderBackend::Impl::GroupOpaque() {
    // A level has thousands of parts but a handful of distinct keys: find each item's group in a
    // short list (the previous item's group first), order the groups, and scatter the items into
    // them in their current (front-to-back) order. Many distinct keys fall back to a stable sort.
    constexpr size_t kMaxGroups = 64;
    groups.clear();
    groupOf.resize(opaque.size());
    size_t last = 0;
    for (size_t n = 0; n < opaque.size(); ++n) {
        const BatchKey& k = keys[opaque[n]];
        auto same = [&](size_t g) { return !(k < keys[groups[g].representative]) && !(keys[groups[g].representative] < k); };
        if (groups.empty() || !same(last)) {
            size_t g = 0;
            while (g < groups.size() && !same(g)) ++g;
            if (g == groups.size()) {
                if (groups.size() == kMaxGroups) {
                    std::stable_sort(opaque.begin(), opaque.end(),
                                     [&](uint32_t a, uint32_t b) { return keys[a] < keys[b]; });
                    return;
                }
                groups.push_back({opaque[n], 0, 0});
            }
            last = g;
        }
        groupOf[n] = static_cast<uint32_t>(last);
        ++groups[last].count;
    }
    groupOrder.resize(groups.size());
    for (size_t g = 0; g < groups.size(); ++g) groupOrder[g] = static_cast<uint32_t>(g);
    std::sort(groupOrder.begin(), groupOrder.end(), [&](uint32_t a, uint32_t b) {
        return keys[groups[a].representative] < keys[groups[b].representative];
    });
    uint32_t offset = 0;
    for (uint32_t g : groupOrder) {
        groups[g].next = offset;
        offset += groups[g].count;
    }
    grouped.resize(opaque.size());
    for (size_t n = 0; n < opaque.size(); ++n) grouped[groups[groupOf[n]].next++] = opaque[n];
    opaque.swap(grouped);
}

void GlRenderBackend::Impl::Upload() {
    const size_t bytes = instances.size() * sizeof(Instance);
    if (bytes == 0) return;
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    if (bytes > instanceCapacity) {
        instanceCapacity = std::max(bytes, instanceCapacity * 2);
    }
    // Orphaning: the driver hands out fresh storage while earlier draws still read the old one.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), instances.data());
}

void GlRenderBackend::Impl::DrawShadowBatch(const Batch& batch) {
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
    glDrawElementsInstanced(GL_TRIANGLES, e.indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(batch.count));
    ++stats.drawCalls;
}

void GlRenderBackend::Impl::DrawBatch(const Batch& batch) {
    const Mesh* mesh = batch.mesh ? batch.mesh : Mesh::Primitive(PrimitiveType::Quad).get();
    const GlMeshCache::Entry& e = meshes.Get(*mesh, submits);
    if (e.indexCount == 0 || batch.count == 0) return;
    glBindVertexArray(e.vao);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    const size_t base = static_cast<size_t>(batch.first) * sizeof(Instance);
    for (int i = 0; i < kInstanceVec4s; ++i) {
        glVertexAttribPointer(static_cast<GLuint>(kInstanceAttribute + i), 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                              reinterpret_cast<const void*>(base + static_cast<size_t>(i) * sizeof(glm::vec4)));
    }
    glDrawElementsInstanced(GL_TRIANGLES, e.indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(batch.count));
    ++stats.drawCalls;
    stats.instances += static_cast<int>(batch.count);
    stats.triangles += e.indexCount / 3 * static_cast<int>(batch.count);
}

void GlRenderBackend::Impl::DrawShadows(const ShadowFit& fit) {
    // Not bound for sampling while it is being drawn into.
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);
    shadowMap.BeginPass();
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
    size_t count = shadowModels.size();
    for (size_t g = 0; g < usedGroups; ++g) count += meshGroups[g].models.size();
    glBindBuffer(GL_ARRAY_BUFFER, shadowBuffer);
    shadowCapacity = std::max(count * sizeof(glm::mat4), shadowCapacity);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(shadowCapacity), nullptr, GL_STREAM_DRAW);
    auto put = [](size_t at, const std::vector<glm::mat4>& models) {
        glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(at * sizeof(glm::mat4)),
                        static_cast<GLsizeiptr>(models.size() * sizeof(glm::mat4)), models.data());
    };
    if (sortedShadows) put(0, shadowModels);
    size_t at = 0;
    for (size_t g = 0; g < usedGroups; ++g) {
        if (!meshGroups[g].models.empty()) put(at, meshGroups[g].models);
        at += meshGroups[g].models.size();
    }
    for (const Batch& b : shadowBatches) DrawShadowBatch(b);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GlRenderBackend::Impl::Clear(const FrameDescription& frame, const CameraFrame& camera) {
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
    if (camera.clearFlags == CameraClearFlags::Skybox) {
        glDisable(GL_DEPTH_TEST);
        glDepthMask(GL_FALSE);
        glDisable(GL_BLEND);
        glDisable(GL_CULL_FACE);
        skyProgram.Use();
        glm::mat4 inverse = glm::inverse(camera.viewProjection);
        glUniformMatrix4fv(skyInverseViewProjection, 1, GL_FALSE, &inverse[0][0]);
        glm::vec3 horizon = ToLinear(frame.settings.fogColor);
        glm::vec3 zenith = ToLinear(frame.settings.skyColor);
        glUniform3fv(skyHorizon, 1, &horizon[0]);
        glUniform3fv(skyZenith, 1, &zenith[0]);
        glBindVertexArray(emptyVertexArray);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        ++stats.drawCalls;
        glDepthMask(GL_TRUE);
    }
}

void GlRenderBackend::Impl::SetCameraUniforms(const FrameDescription& frame, const CameraFrame& camera,
                                              const LightDescription& light, const ShadowFit* fit) {
    const RenderSettings& s = frame.settings;
    const glm::vec3 towardsLight = -glm::normalize(light.direction);
    const glm::vec3 lightColor = ToLinear(light.color) * light.intensity;
    const glm::vec3 ambient = ToLinear(s.ambientColor);
    const glm::vec3 fogColor = ToLinear(s.fogColor);
    const float fogSpan = std::max(s.fogEnd - s.fogStart, 1e-3f);
    const glm::vec3 fog(s.fogStart, 1.0f / fogSpan, s.fog ? 1.0f : 0.0f);
    const float fadeLength = std::max(s.shadowDistance * 0.15f, 1e-3f);
    const glm::vec4 shadow(fit ? 1.0f : 0.0f, 1.0f / static_cast<float>(std::max(shadowMap.size(), 1)),
                           s.shadowDistance - fadeLength, 1.0f / fadeLength);
    const glm::mat4 shadowMatrix = fit ? fit->viewProjection : glm::mat4(1.0f);
    for (WorldProgram& w : world) {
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

void GlRenderBackend::Impl::DrawCamera(const FrameDescription& frame, const CameraFrame& camera,
                                       const LightDescription& light) {
    const Clock::time_point start = Clock::now();
    BuildBatches(camera);
    BuildShadowBatches(camera);
    stats.prepareMs += std::chrono::duration<float, std::milli>(Clock::now() - start).count();
    Upload();

    // The render world fitted the light's volume and listed what casts into it.
    const bool shadows = camera.shadows && shadowMap.valid() && !shadowBatches.empty();
    if (shadows) DrawShadows(camera.shadowFit);

    Clear(frame, camera);
    SetCameraUniforms(frame, camera, light, shadows ? &camera.shadowFit : nullptr);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowMap.valid() ? shadowMap.texture() : 0);
    glActiveTexture(GL_TEXTURE0);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glFrontFace(GL_CCW);
    glCullFace(GL_BACK);

    int boundProgram = -1;
    for (const Batch& b : batches) {
        WorldProgram& w = world[static_cast<size_t>(b.kind)];
        if (b.kind != boundProgram) {
            w.program.Use();
            boundProgram = b.kind;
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
        if (b.material->doubleSided || b.kind == KindIndex(ShaderKind::Particle)) {
            glDisable(GL_CULL_FACE);
        } else {
            glEnable(GL_CULL_FACE);
        }
        unsigned fallback = b.kind == KindIndex(ShaderKind::Particle) ? particleTexture : whiteTexture;
        glBindTexture(GL_TEXTURE_2D, b.texture ? textures.Get(*b.texture, submits) : fallback);
        DrawBatch(b);
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

GlRenderBackend::GlRenderBackend() : impl_(std::make_unique<Impl>()) {}

GlRenderBackend::~GlRenderBackend() = default;

std::unique_ptr<GlRenderBackend> GlRenderBackend::Create() {
    if (glGetString(GL_VERSION) == nullptr) {
        Log::Error("GlRenderBackend needs a current GL context: make the window's context current first");
        return nullptr;
    }
    std::unique_ptr<GlRenderBackend> backend(new GlRenderBackend());
    if (!backend->impl_->Init()) {
        Log::Error("GlRenderBackend: the world shaders did not build (see the errors above)");
        return nullptr;
    }
    return backend;
}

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

    LightDescription light;
    light.direction = glm::normalize(glm::vec3(0.35f, -1.0f, 0.45f));
    for (const LightDescription& l : frame.lights) {
        if (l.type == LightType::Directional) {
            light = l;
            break;
        }
    }

    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    if (frame.cameras.empty()) {
        // Nothing renders the world: do not leave last frame's image (or garbage) under the UI.
        glViewport(0, 0, m.width, m.height);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    for (const CameraFrame& camera : frame.cameras) m.DrawCamera(frame, camera, light);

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
