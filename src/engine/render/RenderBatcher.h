#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Shader.h"

namespace engine {

class Material;
class Mesh;
class Texture2D;
struct CameraFrame;

// One instance as the world vertex shader reads it: eight vec4s, in this order.
//   Mesh items   `model`; `color` the material's colour (or the block's "_Color") times the
//                item's tint, decoded to linear; `uvRect`; `params.x` 1 when it receives
//                shadows. Radial fill: `params` = (fill clamped to 0..1, start angle in degrees,
//                clockwise, invert), `params2.xyz` = (softness >= 0, centre u, centre v).
//                Every kind but Lit and Particle: `params2.w` = "_Billboard".
//   Particles    `model[0]` = (world position, size), `model[1].x` = rotation in degrees,
//                `color` the quad's colour times the item's, linear; the rest stays default.
struct InstanceRecord {
    glm::mat4 model{1.0f};
    glm::vec4 color{1.0f};
    glm::vec4 uvRect{0.0f, 0.0f, 1.0f, 1.0f};
    glm::vec4 params{0.0f};
    glm::vec4 params2{0.0f};
};

// One instanced draw of the camera pass: `count` records from `first` in instances().
struct RenderBatch {
    ShaderKind kind = ShaderKind::Lit;   // the program; never UI (a UI material draws Unlit)
    const Material* material = nullptr;  // blending, culling
    const Mesh* mesh = nullptr;          // null for particles: the unit quad
    const Texture2D* texture = nullptr;  // null: the kind's fallback (white, or a soft puff for particles)
    uint32_t first = 0;
    uint32_t count = 0;
    bool transparent = false;
};

// One instanced draw into the shadow map: `count` model matrices from `first`, counted over
// the shadow model runs laid end to end.
struct ShadowBatch {
    const Mesh* mesh = nullptr;
    uint32_t first = 0;
    uint32_t count = 0;
};

// Turns one camera's items into instanced draws, on the CPU: no GL, no context. The backend only
// uploads and draws what it produces.
// - Opaque items are grouped by (queue, kind, material, texture, mesh); groups in that order,
//   items front to back inside a group (the camera's order, kept).
// - Transparent items (queue >= 3000 or a transparent material) follow in the camera's order,
//   back to front; only neighbours with the same key merge.
// - Mesh items without a mesh or triangles are left out; a particle item is one instance per
//   quad of its range (clipped to the camera's quads).
// - Shadow casters (when the camera has shadows) are grouped by mesh, one batch per mesh.
// Everything read is valid until the next Build; the pointers are the camera frame's, valid
// while it is.
class RenderBatcher {
public:
    void Build(const CameraFrame& camera);

    const std::vector<InstanceRecord>& instances() const { return instances_; }
    const std::vector<RenderBatch>& batches() const { return batches_; }

    const std::vector<ShadowBatch>& shadowBatches() const { return shadowBatches_; }
    // The shadow batches' model matrices in pieces, to be uploaded one after the other (so the
    // per-mesh lists are not copied into one array first).
    const std::vector<std::span<const glm::mat4>>& shadowModelRuns() const { return shadowRuns_; }
    size_t shadowModelCount() const;

private:
    // What must be equal for two items to share a call, and their sort order.
    struct Key {
        int queue = 0;
        ShaderKind kind = ShaderKind::Lit;
        const Material* material = nullptr;
        const Texture2D* texture = nullptr;
        const Mesh* mesh = nullptr;
        bool transparent = false;
        glm::vec4 color{1.0f};  // not part of the key: the item's colour, found with its texture

        bool operator<(const Key& o) const;
        bool SameBatch(const Key& o) const { return !(*this < o) && !(o < *this); }
    };
    struct Group {
        uint32_t representative = 0;  // an item of the group, for its key
        uint32_t count = 0;
        uint32_t next = 0;  // where the group's next item goes while scattering
    };
    struct MeshGroup {
        const Mesh* mesh = nullptr;
        std::vector<glm::mat4> models;
    };

    void BuildBatches(const CameraFrame& camera);
    void GroupOpaque();
    void Append(const CameraFrame& camera, uint32_t index, bool transparent);
    void BuildShadowBatches(const CameraFrame& camera);
    void EmitShadowBatch(const Mesh* mesh, uint32_t first, uint32_t count);

    std::vector<InstanceRecord> instances_;
    std::vector<RenderBatch> batches_;
    std::vector<ShadowBatch> shadowBatches_;
    std::vector<std::span<const glm::mat4>> shadowRuns_;

    // Scratch, kept for its capacity.
    std::vector<Key> keys_;
    std::vector<uint32_t> opaque_;
    std::vector<Group> groups_;
    std::vector<uint32_t> groupOf_;
    std::vector<uint32_t> groupOrder_;
    std::vector<uint32_t> grouped_;
    std::vector<MeshGroup> meshGroups_;  // the first usedMeshGroups_ are this camera's
    size_t usedMeshGroups_ = 0;
    std::vector<glm::mat4> sortedModels_;  // too many meshes for the lists: sorted instead
    std::vector<uint32_t> casterOrder_;
};

}  // namespace engine
