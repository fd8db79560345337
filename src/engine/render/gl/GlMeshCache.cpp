/*
 * Uploads meshes to GPU buffers on first use and again when their version changes. Get finds or
 * makes the entry, uploads if needed and stamps the frame; Evict later reads that stamp to decide
 * what to free. Upload interleaves the attributes into one float array and records their layout in
 * the vertex array. The destructor deletes GL objects through Free, so the context must still be
 * current then.
 */
#include "engine/render/gl/GlMeshCache.h"

#include <vector>

#include "engine/render/ColorSpace.h"
#include "engine/render/Mesh.h"
#include "engine/render/gl/Gl.h"

namespace engine::gl {

namespace {
constexpr int kVertexFloats = 12;  // position 3, normal 3, uv 2, colour 4
}  // namespace

GlMeshCache::~GlMeshCache() {
    for (auto& [mesh, e] : entries_) Free(e);
}

const GlMeshCache::Entry& GlMeshCache::Get(const Mesh& mesh, int frame) {
    // A new key yields a default entry, whose vao of 0 forces the upload.
    Entry& e = entries_[&mesh];
    if (e.vao == 0 || e.version != mesh.version()) Upload(mesh, e);
    e.lastUsedFrame = frame;
    return e;
}

void GlMeshCache::Evict(int frame, int maxIdleFrames) {
    for (auto it = entries_.begin(); it != entries_.end();) {
        // With a limit of 60, a mesh last used in frame 100 goes in frame 161, not 160. The key is
        // not dereferenced, so this works after the mesh is destroyed.
        if (frame - it->second.lastUsedFrame > maxIdleFrames) {
            Free(it->second);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

void GlMeshCache::Upload(const Mesh& mesh, Entry& e) {
    const auto& positions = mesh.vertices();
    const auto& normals = mesh.normals();
    const auto& uvs = mesh.uv();
    const auto& colors = mesh.colors();
    const size_t n = positions.size();
    // Arrays that do not match the vertex count are left out (the mesh warns about them).
    const bool hasNormals = normals.size() == n;
    const bool hasUv = uvs.size() == n;
    const bool hasColors = colors.size() == n;
    std::vector<float> data(n * kVertexFloats);
    for (size_t i = 0; i < n; ++i) {
        float* v = &data[i * kVertexFloats];
        v[0] = positions[i].x;
        v[1] = positions[i].y;
        v[2] = positions[i].z;
        glm::vec3 nrm = hasNormals ? normals[i] : glm::vec3(0.0f, 1.0f, 0.0f);
        v[3] = nrm.x;
        v[4] = nrm.y;
        v[5] = nrm.z;
        glm::vec2 uv = hasUv ? uvs[i] : glm::vec2(0.0f);
        v[6] = uv.x;
        v[7] = uv.y;
        // Vertex colours are authored in sRGB like every colour; the shader wants them linear.
        glm::vec4 c = hasColors ? glm::vec4(SrgbToLinear(colors[i]), colors[i].a) : glm::vec4(1.0f);
        v[8] = c.r;
        v[9] = c.g;
        v[10] = c.b;
        v[11] = c.a;
    }
    if (e.vao == 0) {
        glGenVertexArrays(1, &e.vao);
        glGenBuffers(1, &e.vertexBuffer);
        glGenBuffers(1, &e.indexBuffer);
    }
    glBindVertexArray(e.vao);
    glBindBuffer(GL_ARRAY_BUFFER, e.vertexBuffer);
    // A re-upload replaces the contents under the same buffer names, so the vertex array is
    // reused.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), GL_STATIC_DRAW);
    // 12 floats make 48 bytes per vertex, with the attributes at byte offsets 0, 12, 24 and 32.
    const GLsizei stride = kVertexFloats * sizeof(float);
    const int sizes[4] = {3, 3, 2, 4};
    size_t offset = 0;
    for (GLuint loc = 0; loc < 4; ++loc) {
        glEnableVertexAttribArray(loc);
        glVertexAttribPointer(loc, sizes[loc], GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset));
        offset += static_cast<size_t>(sizes[loc]) * sizeof(float);
    }
    for (GLuint i = 0; i < kInstanceVec4s; ++i) {
        glEnableVertexAttribArray(kInstanceAttribute + i);
        glVertexAttribDivisor(kInstanceAttribute + i, 1);
    }
    const auto& tris = mesh.triangles();
    // The index buffer binding belongs to the vertex array, so it must be made before that is
    // unbound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, e.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(tris.size() * sizeof(uint32_t)), tris.data(),
                 GL_STATIC_DRAW);
    glBindVertexArray(0);
    e.indexCount = static_cast<int>(tris.size());
    e.version = mesh.version();
}

void GlMeshCache::Free(Entry& e) {
    if (e.vao) glDeleteVertexArrays(1, &e.vao);
    if (e.vertexBuffer) glDeleteBuffers(1, &e.vertexBuffer);
    if (e.indexBuffer) glDeleteBuffers(1, &e.indexBuffer);
    // Back to vao 0, which keeps a second call from deleting the same names again.
    e = Entry();
}

}  // namespace engine::gl
