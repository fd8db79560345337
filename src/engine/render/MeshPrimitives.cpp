// Generation of the procedural shapes of Mesh.
#include <array>
#include <cassert>
#include <cmath>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/render/Mesh.h"

namespace engine {

namespace {

// Indexed by the enum's numeric value, so the order must match PrimitiveType.
constexpr std::array<const char*, 6> kPrimitiveNames = {"Cube", "Sphere", "Cylinder", "Cone", "Plane", "Quad"};
constexpr int kSegments = 24;  // around the Y axis
constexpr int kRings = 12;     // sphere, pole to pole

// Collects flat-shaded triangles; each one is wound so that it faces away from `inside`
// (convex shapes) or along the given normal (flat shapes).
struct Builder {
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec2> uvs;
    std::vector<uint32_t> indices;

    // Adds three fresh vertices per triangle, sharing none, so each face keeps its own flat
    // normal. `outward` needs only the right general direction, not unit length, because just the
    // sign of its dot product with n is used.
    void Triangle(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec2 ua, glm::vec2 ub, glm::vec2 uc,
                  const glm::vec3& outward) {
        glm::vec3 n = -glm::cross(b - a, c - a);
        float len = glm::length(n);
        if (len < 1e-9f) return;  // degenerate (pole) triangles add nothing
        n /= len;
        // Swapping two corners reverses the winding, so callers may pass corners in either
        // direction. The uvs must swap too or the texture would be mirrored across the triangle,
        // and n is negated to match the new order.
        if (glm::dot(n, outward) < 0.0f) {
            std::swap(b, c);
            std::swap(ub, uc);
            n = -n;
        }
        auto base = static_cast<uint32_t>(positions.size());
        positions.insert(positions.end(), {a, b, c});
        normals.insert(normals.end(), {n, n, n});
        uvs.insert(uvs.end(), {ua, ub, uc});
        indices.insert(indices.end(), {base, base + 1, base + 2});
    }
    // Corners in order around the quad.
    void Quad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d, const glm::vec2& ua,
              const glm::vec2& ub, const glm::vec2& uc, const glm::vec2& ud, const glm::vec3& outward) {
        // Splits along the a-c diagonal into two triangles, giving six vertices per quad. The
        // corners must go around the edge; a crossed order would make the halves overlap.
        Triangle(a, b, c, ua, ub, uc, outward);
        Triangle(a, c, d, ua, uc, ud, outward);
    }
    // Outward for a convex shape centred at the origin: from the centre through the face.
    static glm::vec3 Away(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c) { return (a + b + c) / 3.0f; }

    // Moves the arrays out, so a builder yields one mesh. Positions go in before indices because
    // SetTriangles refuses any index beyond the current vertex count.
    std::shared_ptr<Mesh> Finish(const char* name) {
        auto mesh = std::make_shared<Mesh>();
        mesh->name = name;
        mesh->SetVertices(std::move(positions));
        mesh->SetNormals(std::move(normals));
        mesh->SetUV(std::move(uvs));
        mesh->SetTriangles(std::move(indices));
        return mesh;
    }
};

// Angle 0 points along +Z and a quarter turn along +X.
glm::vec3 Ring(float angle, float radius, float y) { return {std::sin(angle) * radius, y, std::cos(angle) * radius}; }

std::shared_ptr<Mesh> MakeCube() {
    Builder b;
    const glm::vec2 u0(0, 0), u1(1, 0), u2(1, 1), u3(0, 1);
    // Each axis gives two opposite faces, with t and s as half-edges along the other two axes. For
    // axis 0 and side 1, c is (0.5,0,0) and the corners run from (0.5,-0.5,-0.5) to
    // (0.5,0.5,-0.5), (0.5,0.5,0.5) and (0.5,-0.5,0.5). Both sides use the same corner order, so
    // passing n lets Triangle turn the one that winds the wrong way.
    for (int axis = 0; axis < 3; ++axis) {
        for (float side : {-1.0f, 1.0f}) {
            glm::vec3 n(0.0f);
            n[axis] = side;
            glm::vec3 t(0.0f), s(0.0f);
            t[(axis + 1) % 3] = 0.5f;
            s[(axis + 2) % 3] = 0.5f;
            glm::vec3 c = n * 0.5f;
            b.Quad(c - t - s, c + t - s, c + t + s, c - t + s, u0, u1, u2, u3, n);
        }
    }
    return b.Finish("Cube");
}

std::shared_ptr<Mesh> MakeSphere() {
    Builder b;
    const float r = 0.5f;
    // Ring 0 gives y = 0.5 with radius 0, and ring 6 is the equator with y about 0 and radius 0.5.
    auto point = [&](int seg, int ring) {
        float lon = 2.0f * math::kPi * static_cast<float>(seg) / kSegments;
        float lat = math::kPi * static_cast<float>(ring) / kRings;  // 0 at the top pole
        float y = std::cos(lat) * r;
        float rr = std::sin(lat) * r;
        return Ring(lon, rr, y);
    };
    // Segment 24 lies where segment 0 does but gets u = 1 instead of 0, so the last column runs
    // from 23/24 to 1 and does not wrap the texture backwards.
    auto uvAt = [](int seg, int ring) {
        return glm::vec2(static_cast<float>(seg) / kSegments, 1.0f - static_cast<float>(ring) / kRings);
    };
    for (int ring = 0; ring < kRings; ++ring) {
        for (int seg = 0; seg < kSegments; ++seg) {
            glm::vec3 a = point(seg, ring), bb = point(seg + 1, ring);
            glm::vec3 c = point(seg + 1, ring + 1), d = point(seg, ring + 1);
            glm::vec2 ua = uvAt(seg, ring), ub = uvAt(seg + 1, ring), uc = uvAt(seg + 1, ring + 1),
                      ud = uvAt(seg, ring + 1);
            // In the top row a and bb are the same pole point, so this triangle has no area and is
            // dropped; the second one closes the cap.
            b.Triangle(a, bb, c, ua, ub, uc, Builder::Away(a, bb, c));
            b.Triangle(a, c, d, ua, uc, ud, Builder::Away(a, c, d));
        }
    }
    return b.Finish("Sphere");
}

// Side of a cylinder or cone between two radii, plus flat caps where the radius is not zero.
std::shared_ptr<Mesh> MakeLathe(const char* name, float bottomRadius, float topRadius, float bottomY, float topY) {
    Builder b;
    const float midY = (bottomY + topY) * 0.5f;
    for (int seg = 0; seg < kSegments; ++seg) {
        float a0 = 2.0f * math::kPi * static_cast<float>(seg) / kSegments;
        float a1 = 2.0f * math::kPi * static_cast<float>(seg + 1) / kSegments;
        float u0 = static_cast<float>(seg) / kSegments, u1 = static_cast<float>(seg + 1) / kSegments;
        glm::vec3 b0 = Ring(a0, bottomRadius, bottomY), b1 = Ring(a1, bottomRadius, bottomY);
        glm::vec3 t0 = Ring(a0, topRadius, topY), t1 = Ring(a1, topRadius, topY);
        // Horizontal unit vector through the middle of the segment.
        glm::vec3 out = Ring((a0 + a1) * 0.5f, 1.0f, 0.0f);
        // Outward from the axis at mid height, so the slanted cone side is judged correctly.
        b.Triangle(b0, b1, t1, {u0, 0}, {u1, 0}, {u1, 1}, out + glm::vec3(0, Builder::Away(b0, b1, t1).y - midY, 0));
        // With a top radius of 0 both top corners meet at the apex, so this triangle is dropped
        // and each cone segment keeps one side triangle.
        b.Triangle(b0, t1, t0, {u0, 0}, {u1, 1}, {u0, 1}, out + glm::vec3(0, Builder::Away(b0, t1, t0).y - midY, 0));
        // Maps the cap's square from -radius..radius to 0..1: with radius 0.5, x = 0.5 gives 0.5 /
        // 1 + 0.5 = 1. A zero radius would divide by zero, which the checks below prevent.
        auto capUv = [](const glm::vec3& p, float radius) { return glm::vec2(p.x, p.z) / (2.0f * radius) + 0.5f; };
        if (bottomRadius > 0.0f) {
            glm::vec3 c(0, bottomY, 0);
            b.Triangle(c, b0, b1, {0.5f, 0.5f}, capUv(b0, bottomRadius), capUv(b1, bottomRadius), {0, -1, 0});
        }
        if (topRadius > 0.0f) {
            glm::vec3 c(0, topY, 0);
            b.Triangle(c, t0, t1, {0.5f, 0.5f}, capUv(t0, topRadius), capUv(t1, topRadius), {0, 1, 0});
        }
    }
    return b.Finish(name);
}

std::shared_ptr<Mesh> MakePlane() {
    Builder b;
    // The first half has edges (10,0,0) and (10,0,10), whose cross product is (0,-100,0). Negated
    // it agrees with +Y, so no corners are swapped.
    b.Quad({-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}, {0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 1, 0});
    return b.Finish("Plane");
}

std::shared_ptr<Mesh> MakeQuad() {
    Builder b;
    b.Quad({-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}, {0, 0}, {1, 0}, {1, 1}, {0, 1},
           {0, 0, -1});
    return b.Finish("Quad");
}

}  // namespace

const char* ToString(PrimitiveType type) {
    auto i = static_cast<size_t>(type);
    return i < kPrimitiveNames.size() ? kPrimitiveNames[i] : "Unknown";
}

// Matching is exact and case-sensitive; `out` is untouched on failure.
bool Parse(std::string_view name, PrimitiveType& out) {
    for (size_t i = 0; i < kPrimitiveNames.size(); ++i) {
        if (name == kPrimitiveNames[i]) {
            out = static_cast<PrimitiveType>(i);
            return true;
        }
    }
    return false;
}

std::shared_ptr<Mesh> Mesh::CreatePrimitive(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Cube: return MakeCube();
        case PrimitiveType::Sphere: return MakeSphere();
        case PrimitiveType::Cylinder: return MakeLathe("Cylinder", 0.5f, 0.5f, -1.0f, 1.0f);
        case PrimitiveType::Cone: return MakeLathe("Cone", 0.5f, 0.0f, -0.5f, 0.5f);
        case PrimitiveType::Plane: return MakePlane();
        case PrimitiveType::Quad: return MakeQuad();
    }
    // Reached only by a value outside the enum. Debug builds stop here, while builds with NDEBUG
    // return a cube.
    assert(false && "unknown primitive type");
    return MakeCube();
}

const std::shared_ptr<Mesh>& Mesh::Primitive(PrimitiveType type) {
    // The first call builds all six shapes, whichever one is asked for, and later calls reuse
    // them. Initialisation of a local static is thread-safe. The list order must match the enum,
    // as the type is used as the index.
    static const std::array<std::shared_ptr<Mesh>, 6> shared = {
        CreatePrimitive(PrimitiveType::Cube),     CreatePrimitive(PrimitiveType::Sphere),
        CreatePrimitive(PrimitiveType::Cylinder), CreatePrimitive(PrimitiveType::Cone),
        CreatePrimitive(PrimitiveType::Plane),    CreatePrimitive(PrimitiveType::Quad)};
    auto i = static_cast<size_t>(type);
    assert(i < shared.size() && "unknown primitive type");
    return shared[i];
}

}  // namespace engine
