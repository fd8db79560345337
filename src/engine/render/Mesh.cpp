/*
 * Holds the vertex arrays and triangle list of a mesh and derives its bounds and normals. Each
 * data setter takes a new version number so that users of the data can notice the change.
 * Triangles are checked against the current positions, so SetVertices has to come before
 * SetTriangles.
 */
#include "engine/render/Mesh.h"

#include <fmt/format.h>

#include "engine/core/Log.h"

namespace engine {

void Mesh::SetVertices(std::vector<glm::vec3> vertices) {
    vertices_ = std::move(vertices);
    RecalculateBounds();
    version_ = NextDataVersion();
}

void Mesh::SetNormals(std::vector<glm::vec3> normals) {
    normals_ = std::move(normals);
    version_ = NextDataVersion();
}

void Mesh::SetUV(std::vector<glm::vec2> uv) {
    uv_ = std::move(uv);
    version_ = NextDataVersion();
}

void Mesh::SetColors(std::vector<glm::vec4> colors) {
    colors_ = std::move(colors);
    version_ = NextDataVersion();
}

// Both checks finish before anything is stored, so a refused list changes neither the triangles
// nor the version. An empty list passes and leaves the mesh without triangles.
bool Mesh::SetTriangles(std::vector<uint32_t> triangles) {
    if (triangles.size() % 3 != 0) {
        Log::Error(fmt::format("Mesh '{}': {} indices is not a whole number of triangles; kept the old list", name,
                               triangles.size()));
        return false;
    }
    for (uint32_t i : triangles) {
        if (i >= vertices_.size()) {
            Log::Error(fmt::format("Mesh '{}': index {} is outside the {} vertices; kept the old list", name, i,
                                   vertices_.size()));
            return false;
        }
    }
    triangles_ = std::move(triangles);
    version_ = NextDataVersion();
    return true;
}

void Mesh::RecalculateNormals() {
    normals_.assign(vertices_.size(), glm::vec3(0.0f));
    // Writing t + 2 < size keeps an empty list from underflowing, as size - 2 would on an unsigned
    // type.
    for (size_t t = 0; t + 2 < triangles_.size(); t += 3) {
        const glm::vec3& a = vertices_[triangles_[t]];
        const glm::vec3& b = vertices_[triangles_[t + 1]];
        const glm::vec3& c = vertices_[triangles_[t + 2]];
        // Clockwise front faces: the outward normal is the negated right-hand cross product.
        glm::vec3 n = -glm::cross(b - a, c - a);
        float len = glm::length(n);
        // Triangles with almost no area get +Y instead of a division by zero. For corners (0,0,0),
        // (1,0,0), (0,0,1) the cross product is (0,-1,0), so n is (0,1,0).
        n = len > 1e-12f ? n / len : glm::vec3(0.0f, 1.0f, 0.0f);
        // Assigns rather than adds: a vertex shared by several triangles keeps the normal of the
        // last one.
        for (int k = 0; k < 3; ++k) normals_[triangles_[t + static_cast<size_t>(k)]] = n;
    }
    version_ = NextDataVersion();
}

void Mesh::RecalculateBounds() {
    if (vertices_.empty()) {
        bounds_ = Bounds();
        return;
    }
    glm::vec3 mn = vertices_[0], mx = vertices_[0];
    for (const auto& v : vertices_) {
        mn = glm::min(mn, v);
        mx = glm::max(mx, v);
    }
    bounds_ = Bounds::FromMinMax(mn, mx);
}

void Mesh::Clear() {
    vertices_.clear();
    normals_.clear();
    uv_.clear();
    colors_.clear();
    triangles_.clear();
    bounds_ = Bounds();
    version_ = NextDataVersion();
}

}  // namespace engine
