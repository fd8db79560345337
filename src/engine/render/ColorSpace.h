#pragma once

#include <cmath>

#include <glm/glm.hpp>

namespace engine {

// Authored colours are sRGB-encoded 0..1; lighting, fog and blending of instance colours run on
// linear values. Exact (one pow per channel): for uniforms and mesh uploads, not per instance.
inline float SrgbToLinear(float c) {
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}
// Colour channels only; alpha is not encoded.
inline glm::vec3 SrgbToLinear(const glm::vec4& c) {
    return {SrgbToLinear(c.r), SrgbToLinear(c.g), SrgbToLinear(c.b)};
}

}  // namespace engine
