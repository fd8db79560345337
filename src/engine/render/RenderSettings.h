#pragma once

#include <glm/glm.hpp>

namespace engine {

// Scene-wide look of the 3D world, read by the backend every frame. Colours are authored in sRGB
// like every other colour of the engine; distances are world units from the camera.
struct RenderSettings {
    // Light that reaches every face, shadowed or not (added to the directional light).
    glm::vec4 ambientColor{0.52f, 0.56f, 0.66f, 1.0f};
    // Linear fog between fogStart and fogEnd (full fog colour at and beyond fogEnd).
    bool fog = true;
    glm::vec4 fogColor{0.74f, 0.86f, 0.96f, 1.0f};
    float fogStart = 60.0f;
    float fogEnd = 220.0f;
    // Skybox cameras: a vertical gradient from the horizon (fogColor) to the zenith.
    glm::vec4 skyColor{0.33f, 0.60f, 0.92f, 1.0f};
    // Shadows are drawn up to this distance (and fade out just before it).
    float shadowDistance = 80.0f;
    // Shadow darkness: 1 = shadowed faces get ambient light only, 0 = no visible shadow.
    float shadowStrength = 0.75f;
};
}  // namespace engine
