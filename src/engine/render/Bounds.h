/*
 * Builds, grows, tests and transforms axis-aligned boxes. Only the centre and half size are
 * stored; min, max and size are worked out on demand, and both Encapsulate forms convert to
 * corners and back.
 */
#pragma once

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>

namespace engine {

// Axis-aligned box given by its centre and half size (extents).
struct Bounds {
    glm::vec3 center{0.0f};
    glm::vec3 extents{0.0f};

    Bounds() = default;
    // Takes the full size, not the extents: a size of 4 is stored as 2.
    Bounds(const glm::vec3& c, const glm::vec3& size) : center(c), extents(size * 0.5f) {}
    static Bounds FromMinMax(const glm::vec3& mn, const glm::vec3& mx) { return Bounds((mn + mx) * 0.5f, mx - mn); }

    glm::vec3 size() const { return extents * 2.0f; }
    glm::vec3 min() const { return center - extents; }
    glm::vec3 max() const { return center + extents; }

    void Encapsulate(const glm::vec3& p) { *this = FromMinMax(glm::min(min(), p), glm::max(max(), p)); }
    void Encapsulate(const Bounds& b) { *this = FromMinMax(glm::min(min(), b.min()), glm::max(max(), b.max())); }
    bool Contains(const glm::vec3& p) const {
        glm::vec3 d = glm::abs(p - center);
        return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
    }
    bool Intersects(const Bounds& b) const {
        // Boxes meet when, on each axis, the centres are no further apart than the summed extents;
        // touching faces count.
        glm::vec3 d = glm::abs(b.center - center);
        glm::vec3 e = extents + b.extents;
        return d.x <= e.x && d.y <= e.y && d.z <= e.z;
    }

    // The box around this box after an affine transform (exact for the transformed corners).
    Bounds Transformed(const glm::mat4& m) const {
        glm::vec3 c = glm::vec3(m * glm::vec4(center, 1.0f));
        glm::mat3 a(m);
        glm::vec3 e{0.0f};
        // Each column's absolute value is weighted by its extent: a quarter turn about Z takes
        // extents (2, 1, 1) to (1, 2, 1).
        for (int col = 0; col < 3; ++col) e += glm::abs(a[col]) * extents[col];
        Bounds out;
        out.center = c;
        out.extents = e;
        return out;
    }

    friend bool operator==(const Bounds&, const Bounds&) = default;
};

}  // namespace engine
