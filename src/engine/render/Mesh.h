#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Resources.h"
#include "engine/render/DataVersion.h"
#include "engine/render/Bounds.h"

namespace engine {

// Procedural shapes, sized like the usual editor primitives:
//   Cube      1 × 1 × 1, centred                        bounds ±0.5
//   Sphere    diameter 1, centred                        bounds ±0.5
//   Cylinder  diameter 1, height 2 along Y, centred      bounds ±0.5, ±1, ±0.5
//   Cone      base diameter 1 at y = -0.5, apex at +0.5  bounds ±0.5
//   Plane     10 × 10 in XZ at y = 0, facing +Y
//   Quad      1 × 1 in XY at z = 0, facing -Z (towards a camera that looks along +Z)
enum class PrimitiveType { Cube, Sphere, Cylinder, Cone, Plane, Quad };
const char* ToString(PrimitiveType type);
bool Parse(std::string_view name, PrimitiveType& out);

// Triangle mesh data: parallel vertex arrays and a triangle list. Front faces wind clockwise seen
// from outside in our left-handed world (+X right, +Y up, +Z forward); after the view matrix's
// flip to GL's right-handed eye space they are counter-clockwise, GL's default front face.
// The setters keep `bounds()` and `version()` (bumped on every change, for re-uploads) current.
class Mesh final : public Asset {
public:
    Mesh() = default;

    // A new mesh of the shape; flat shaded (every triangle has its own three vertices).
    static std::shared_ptr<Mesh> CreatePrimitive(PrimitiveType type);
    // One shared, read-only instance per shape for the whole process; do not edit it.
    static const std::shared_ptr<Mesh>& Primitive(PrimitiveType type);

    const std::vector<glm::vec3>& vertices() const { return vertices_; }
    const std::vector<glm::vec3>& normals() const { return normals_; }
    const std::vector<glm::vec2>& uv() const { return uv_; }
    const std::vector<glm::vec4>& colors() const { return colors_; }
    const std::vector<uint32_t>& triangles() const { return triangles_; }
    int vertexCount() const { return static_cast<int>(vertices_.size()); }
    int triangleCount() const { return static_cast<int>(triangles_.size() / 3); }
    const Bounds& bounds() const { return bounds_; }
    uint64_t version() const { return version_; }

    // Replaces the positions and recomputes the bounds. Normals, uvs and colours that no longer
    // match the vertex count are dropped with a warning when the mesh is validated.
    void SetVertices(std::vector<glm::vec3> vertices);
    void SetNormals(std::vector<glm::vec3> normals);
    void SetUV(std::vector<glm::vec2> uv);
    void SetColors(std::vector<glm::vec4> colors);
    // Indices must be a multiple of 3 and below vertexCount(); a bad list is refused with an error.
    bool SetTriangles(std::vector<uint32_t> triangles);
    // Face normals of each triangle written to its vertices (right for flat-shaded data).
    void RecalculateNormals();
    void RecalculateBounds();
    void Clear();

private:
    std::vector<glm::vec3> vertices_;
    std::vector<glm::vec3> normals_;
    std::vector<glm::vec2> uv_;
    std::vector<glm::vec4> colors_;
    std::vector<uint32_t> triangles_;
    Bounds bounds_;
    uint64_t version_ = NextDataVersion();
};

}  // namespace engine
