#pragma once

#include <glm/glm.hpp>

namespace engine {

// Side of the directional light's square shadow map, in texels; the fit snaps to its grid.
inline constexpr int kShadowMapSize = 2048;

// The light's view of the part of the world the camera sees, for the directional shadow.
// The volume (light clip space -1..1 on every axis) is also what decides the shadow casters.
struct ShadowFit {
    glm::mat4 viewProjection{1.0f};  // world -> light clip space (depth -1..1)
    float texelWorldSize = 0.0f;     // world units per shadow-map texel
};

// Fits an orthographic light volume around the camera's frustum clipped to `shadowDistance`:
// the bounding sphere of that slice (its radius does not change as the camera turns), centred
// on a whole texel of the light's grid so that edges do not crawl while the camera moves. The
// volume reaches further towards the light than the sphere, for casters above the view (tall
// buildings, the plane). `lightDirection` is where the light shines (unit).
// `inverseViewProjection` is the camera's.
ShadowFit FitShadow(const glm::mat4& inverseViewProjection, const glm::vec3& cameraPosition,
                    const glm::vec3& cameraForward, const glm::vec3& lightDirection, float shadowDistance,
                    int mapSize);

}  // namespace engine
