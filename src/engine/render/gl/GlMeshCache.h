#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>

namespace engine {
class Mesh;
}

namespace engine::gl {

// GPU copies of meshes, keyed by the mesh's address and version (re-uploaded when the data
// changes). Each mesh gets a vertex array with the vertex attributes at locations 0..3
// (position, normal, uv, colour) and the per-instance attributes 4..11 enabled with divisor 1;
// the caller points those at its instance buffer before each draw. Needs a current context.
class GlMeshCache {
public:
    struct Entry {
        unsigned vao = 0;
        unsigned vertexBuffer = 0;
        unsigned indexBuffer = 0;
        int indexCount = 0;
        uint64_t version = 0;
        int lastUsedFrame = 0;
    };

    GlMeshCache() = default;
    ~GlMeshCache();
    GlMeshCache(const GlMeshCache&) = delete;
    GlMeshCache& operator=(const GlMeshCache&) = delete;

    // The uploaded mesh (uploading it when new or changed); marks it used in `frame`.
    const Entry& Get(const Mesh& mesh, int frame);
    // Frees meshes not drawn in the last `maxIdleFrames` frames (their owners may be gone).
    void Evict(int frame, int maxIdleFrames);
    size_t size() const { return entries_.size(); }

private:
    static void Upload(const Mesh& mesh, Entry& e);
    static void Free(Entry& e);
    std::unordered_map<const Mesh*, Entry> entries_;
};

// First instance attribute location and how many vec4s one instance holds.
inline constexpr int kInstanceAttribute = 4;
inline constexpr int kInstanceVec4s = 8;

}  // namespace engine::gl
