#pragma once

#include <initializer_list>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

// A colour over normalised time 0..1: colour keys (RGB) and alpha keys, each blended linearly
// and held constant outside their first and last key. Used by colour over lifetime.
class ParticleGradient {
public:
    struct ColorKey {
        float time = 0.0f;
        glm::vec3 color{1.0f};
    };
    struct AlphaKey {
        float time = 0.0f;
        float alpha = 1.0f;
    };

    // White, opaque.
    ParticleGradient() = default;
    ParticleGradient(std::initializer_list<ColorKey> colors, std::initializer_list<AlphaKey> alphas);
    // Keys in any order; they are sorted by time.
    ParticleGradient(std::vector<ColorKey> colors, std::vector<AlphaKey> alphas);
    // From one RGBA colour to another.
    static ParticleGradient Between(const glm::vec4& from, const glm::vec4& to);

    glm::vec4 Evaluate(float t) const;
    const std::vector<ColorKey>& colorKeys() const { return colors_; }
    const std::vector<AlphaKey>& alphaKeys() const { return alphas_; }

private:
    std::vector<ColorKey> colors_;
    std::vector<AlphaKey> alphas_;
};

}  // namespace engine
