#include "engine/render/RenderBatcher.h"

#include <algorithm>
#include <array>
#include <functional>

#include "engine/render/ColorSpace.h"
#include "engine/render/FrameDescription.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Mesh.h"

namespace engine {

namespace {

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

// A level has thousands of parts but a handful of distinct keys (and meshes): past this many the
// short lists give way to a sort.
constexpr size_t kMaxGroups = 64;

// Instance colours are decoded here rather than per vertex: thousands of parts, three pow()
// each, would otherwise run for every vertex. A table with interpolation is exact to ~1e-5.
class SrgbTable {
public:
    SrgbTable() {
        for (int i = 0; i <= kSteps; ++i)
            table_[static_cast<size_t>(i)] = SrgbToLinear(static_cast<float>(i) / kSteps);
    }
    float operator()(float c) const {
        if (!(c > 0.0f)) return 0.0f;
        if (c >= 1.0f) return c == 1.0f ? 1.0f : SrgbToLinear(c);  // HDR tints keep growing
        float x = c * kSteps;
        auto i = static_cast<int>(x);
        float t = x - static_cast<float>(i);
        return table_[static_cast<size_t>(i)] +
               (table_[static_cast<size_t>(i) + 1] - table_[static_cast<size_t>(i)]) * t;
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

// The program an item draws with.
ShaderKind ProgramKind(const DrawItem& item) {
    // Particle items always take the billboard path; a mesh with a particle material draws like
    // a sprite (the particle path reads its instance record differently).
    if (item.kind == DrawKind::Particles) return ShaderKind::Particle;
    const ShaderKind kind = item.material->shader();
    if (kind == ShaderKind::Particle) return ShaderKind::Sprite;
    if (kind == ShaderKind::UI) return ShaderKind::Unlit;  // a UI material on a world object
    return kind;
}

const MaterialPropertyBlock::Entry* FindValue(const DrawItem& item, int id,
                                              MaterialPropertyBlock::ValueType type) {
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

void FillMeshInstance(InstanceRecord& in, const DrawItem& item, ShaderKind kind, const glm::vec4& color) {
    in.model = item.model;
    in.color = Srgb()(color);
    in.uvRect = item.uvRect;
    in.params.x = item.receiveShadows ? 1.0f : 0.0f;
    if (kind == ShaderKind::RadialFill) {
        in.params = glm::vec4(std::clamp(FloatValue(item, kFillId, 1.0f), 0.0f, 1.0f),
                              FloatValue(item, kStartAngleId, 0.0f), FloatValue(item, kClockwiseId, 1.0f),
                              FloatValue(item, kInvertId, 0.0f));
        glm::vec4 centre = VectorValue(item, kCenterId, glm::vec4(0.5f, 0.5f, 0.0f, 0.0f));
        in.params2 = glm::vec4(std::max(FloatValue(item, kSoftnessId, 0.0f), 0.0f), centre.x, centre.y, 0.0f);
    }
    if (kind != ShaderKind::Lit && kind != ShaderKind::Particle) {
        in.params2.w = FloatValue(item, kBillboardId, 0.0f);
    }
}

}  // namespace

bool RenderBatcher::Key::operator<(const Key& o) const {
    if (queue != o.queue) return queue < o.queue;
    if (kind != o.kind) return kind < o.kind;
    if (material != o.material) return std::less<>()(material, o.material);
    if (texture != o.texture) return std::less<>()(texture, o.texture);
    return std::less<>()(mesh, o.mesh);
}

size_t RenderBatcher::shadowModelCount() const {
    size_t count = 0;
    for (const auto& run : shadowRuns_) count += run.size();
    return count;
}

void RenderBatcher::Build(const CameraFrame& camera) {
    BuildBatches(camera);
    BuildShadowBatches(camera);
}

void RenderBatcher::BuildBatches(const CameraFrame& camera) {
    instances_.clear();
    batches_.clear();
    const std::vector<DrawItem>& items = camera.items;

    // Opaque items: grouped by what they share, front to back inside a group (the grouping keeps
    // the order within a group and the render world already ordered them front to back).
    opaque_.clear();
    keys_.resize(items.size());
    size_t firstTransparent = items.size();
    for (size_t i = 0; i < items.size(); ++i) {
        const DrawItem& item = items[i];
        Key& k = keys_[i];
        k.queue = item.queue;
        k.kind = ProgramKind(item);
        k.material = item.material;
        Looks looks = LooksOf(item);
        k.texture = looks.texture;
        k.color = looks.color;
        k.mesh = item.kind == DrawKind::Particles ? nullptr : item.mesh;
        k.transparent = IsTransparent(item);
        if (k.transparent) {
            firstTransparent = std::min(firstTransparent, i);
        } else {
            opaque_.push_back(static_cast<uint32_t>(i));
        }
    }
    GroupOpaque();

    for (uint32_t i : opaque_) Append(camera, i, false);
    for (size_t i = firstTransparent; i < items.size(); ++i) {
        if (keys_[i].transparent) Append(camera, static_cast<uint32_t>(i), true);
    }
}

void RenderBatcher::Append(const CameraFrame& camera, uint32_t index, bool transparent) {
    const DrawItem& item = camera.items[index];
    const Key& k = keys_[index];
    if (item.kind == DrawKind::Mesh && (!item.mesh || item.mesh->triangleCount() == 0)) return;
    bool merge = !batches_.empty() && batches_.back().transparent == transparent;
    if (merge) {
        const RenderBatch& b = batches_.back();
        merge = b.kind == k.kind && b.material == k.material && b.texture == k.texture && b.mesh == k.mesh;
    }
    if (!merge) {
        RenderBatch& b = batches_.emplace_back();
        b.kind = k.kind;
        b.material = k.material;
        b.mesh = k.mesh;
        b.texture = k.texture;
        b.first = static_cast<uint32_t>(instances_.size());
        b.transparent = transparent;
    }
    RenderBatch& b = batches_.back();
    if (item.kind == DrawKind::Particles) {
        const glm::vec4 tint = k.color;
        uint32_t end = std::min<uint32_t>(item.firstParticle + item.particleCount,
                                          static_cast<uint32_t>(camera.particles.size()));
        for (uint32_t p = item.firstParticle; p < end; ++p) {
            const ParticleQuad& q = camera.particles[p];
            InstanceRecord& in = instances_.emplace_back();
            in.model[0] = glm::vec4(q.position, q.size);
            in.model[1] = glm::vec4(q.rotation, 0.0f, 0.0f, 0.0f);
            in.color = Srgb()(q.color * tint);
            ++b.count;
        }
    } else {
        FillMeshInstance(instances_.emplace_back(), item, k.kind, k.color);
        ++b.count;
    }
}

void RenderBatcher::GroupOpaque() {
    // Find each item's group in a short list (the previous item's group first), order the groups,
    // and scatter the items into them in their current (front-to-back) order. Many distinct keys
    // fall back to a stable sort.
    groups_.clear();
    groupOf_.resize(opaque_.size());
    size_t last = 0;
    for (size_t n = 0; n < opaque_.size(); ++n) {
        const Key& k = keys_[opaque_[n]];
        auto same = [&](size_t g) { return k.SameBatch(keys_[groups_[g].representative]); };
        if (groups_.empty() || !same(last)) {
            size_t g = 0;
            while (g < groups_.size() && !same(g)) ++g;
            if (g == groups_.size()) {
                if (groups_.size() == kMaxGroups) {
                    std::stable_sort(opaque_.begin(), opaque_.end(),
                                     [&](uint32_t a, uint32_t b) { return keys_[a] < keys_[b]; });
                    return;
                }
                groups_.push_back({opaque_[n], 0, 0});
            }
            last = g;
        }
        groupOf_[n] = static_cast<uint32_t>(last);
        ++groups_[last].count;
    }
    groupOrder_.resize(groups_.size());
    for (size_t g = 0; g < groups_.size(); ++g) groupOrder_[g] = static_cast<uint32_t>(g);
    std::sort(groupOrder_.begin(), groupOrder_.end(), [&](uint32_t a, uint32_t b) {
        return keys_[groups_[a].representative] < keys_[groups_[b].representative];
    });
    uint32_t offset = 0;
    for (uint32_t g : groupOrder_) {
        groups_[g].next = offset;
        offset += groups_[g].count;
    }
    grouped_.resize(opaque_.size());
    for (size_t n = 0; n < opaque_.size(); ++n) grouped_[groups_[groupOf_[n]].next++] = opaque_[n];
    opaque_.swap(grouped_);
}

void RenderBatcher::EmitShadowBatch(const Mesh* mesh, uint32_t first, uint32_t count) {
    if (!mesh || mesh->triangleCount() == 0 || count == 0) return;
    shadowBatches_.push_back({mesh, first, count});
}

void RenderBatcher::BuildShadowBatches(const CameraFrame& camera) {
    shadowBatches_.clear();
    shadowRuns_.clear();
    usedMeshGroups_ = 0;
    const std::vector<ShadowCaster>& casters = camera.shadowCasters;
    if (!camera.shadows || casters.empty()) return;

    // Casters share a handful of meshes (the level's parts are primitives): one pass drops each
    // model into its mesh's list (found in a short list, the previous caster's first), and the
    // lists are uploaded one after the other. Many distinct meshes fall back to a sort.
    bool sorted = false;
    size_t last = 0;
    for (const ShadowCaster& c : casters) {
        if (usedMeshGroups_ == 0 || meshGroups_[last].mesh != c.mesh) {
            size_t g = 0;
            while (g < usedMeshGroups_ && meshGroups_[g].mesh != c.mesh) ++g;
            if (g == usedMeshGroups_) {
                if (usedMeshGroups_ == kMaxGroups) {
                    sorted = true;
                    break;
                }
                if (meshGroups_.size() == usedMeshGroups_) meshGroups_.emplace_back();
                meshGroups_[g].mesh = c.mesh;
                meshGroups_[g].models.clear();
                ++usedMeshGroups_;
            }
            last = g;
        }
        meshGroups_[last].models.push_back(c.model);
    }
    if (sorted) {
        usedMeshGroups_ = 0;
        casterOrder_.resize(casters.size());
        for (size_t i = 0; i < casters.size(); ++i) casterOrder_[i] = static_cast<uint32_t>(i);
        std::sort(casterOrder_.begin(), casterOrder_.end(),
                  [&](uint32_t a, uint32_t b) { return std::less<>()(casters[a].mesh, casters[b].mesh); });
        sortedModels_.resize(casters.size());
        uint32_t runStart = 0;
        for (uint32_t n = 0; n < casterOrder_.size(); ++n) {
            sortedModels_[n] = casters[casterOrder_[n]].model;
            if (n + 1 == casterOrder_.size() ||
                casters[casterOrder_[n + 1]].mesh != casters[casterOrder_[n]].mesh) {
                EmitShadowBatch(casters[casterOrder_[n]].mesh, runStart, n + 1 - runStart);
                runStart = n + 1;
            }
        }
        shadowRuns_.emplace_back(sortedModels_);
        return;
    }
    uint32_t offset = 0;
    for (size_t g = 0; g < usedMeshGroups_; ++g) {
        const std::vector<glm::mat4>& models = meshGroups_[g].models;
        const auto count = static_cast<uint32_t>(models.size());
        EmitShadowBatch(meshGroups_[g].mesh, offset, count);
        shadowRuns_.emplace_back(models);
        offset += count;
    }
}

}  // namespace engine
