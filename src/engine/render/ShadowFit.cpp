#include "engine/render/ShadowFit.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

namespace {
// Room behind the fitted sphere (towards the light) for casters outside the view: tall
// buildings and the plane above the ground.
constexpr float kCasterReach = 60.0f;
}  // namespace

ShadowFit FitShadow(const glm::mat4& inverseViewProjection, const glm::vec3& cameraPosition,
                    const glm::vec3& cameraForward, const glm::vec3& lightDirection, float shadowDistance,
                    int mapSize) {
    std::array<glm::vec3, 8> corners;
    for (int i = 0; i < 4; ++i) {
        glm::vec2 ndc((i & 1) ? 1.0f : -1.0f, (i & 2) ? 1.0f : -1.0f);
        glm::vec4 n = inverseViewProjection * glm::vec4(ndc, -1.0f, 1.0f);
        glm::vec4 f = inverseViewProjection * glm::vec4(ndc, 1.0f, 1.0f);
        glm::vec3 nearCorner = glm::vec3(n) / n.w;
        glm::vec3 farCorner = glm::vec3(f) / f.w;
        float dn = glm::dot(nearCorner - cameraPosition, cameraForward);
        float df = glm::dot(farCorner - cameraPosition, cameraForward);
        float t = df - dn > 1e-4f ? std::clamp((shadowDistance - dn) / (df - dn), 0.0f, 1.0f) : 1.0f;
        corners[static_cast<size_t>(i)] = nearCorner;
        corners[static_cast<size_t>(i) + 4] = nearCorner + (farCorner - nearCorner) * t;
    }
    glm::vec3 centre(0.0f);
    for (const glm::vec3& c : corners) centre += c;
    centre /= 8.0f;
    float radius = 0.0f;
    for (const glm::vec3& c : corners) radius = std::max(radius, glm::length(c - centre));
    // Rounded up so that float noise in the corners does not change the texel size.
    radius = std::ceil(radius * 4.0f) / 4.0f;
    radius = std::max(radius, 1.0f);

    glm::vec3 f = glm::normalize(lightDirection);
    glm::vec3 helper = std::abs(f.y) > 0.99f ? glm::vec3(0.0f, 0.0f, 1.0f) : glm::vec3(0.0f, 1.0f, 0.0f);
    glm::vec3 right = glm::normalize(glm::cross(helper, f));
    glm::vec3 up = glm::cross(f, right);

    float texel = 2.0f * radius / static_cast<float>(std::max(mapSize, 1));
    float cx = std::floor(glm::dot(centre, right) / texel) * texel;
    float cy = std::floor(glm::dot(centre, up) / texel) * texel;
    float cz = glm::dot(centre, f);

    // Rows: light right, light up, and the eye z that GL looks down (-Z = along the light).
    glm::mat4 view(1.0f);
    view[0] = glm::vec4(right.x, up.x, -f.x, 0.0f);
    view[1] = glm::vec4(right.y, up.y, -f.y, 0.0f);
    view[2] = glm::vec4(right.z, up.z, -f.z, 0.0f);
    view[3] = glm::vec4(-cx, -cy, cz, 1.0f);
    glm::mat4 projection = glm::ortho(-radius, radius, -radius, radius, -(radius + kCasterReach), radius);
    ShadowFit fit;
    fit.viewProjection = projection * view;
    fit.texelWorldSize = texel;
    return fit;
}

}  // namespace engine
