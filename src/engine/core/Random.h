#pragma once

#include <cstdint>

#include <glm/glm.hpp>

namespace engine {

// The one shared generator of the current engine. Seeded from the clock unless InitState is
// called (tests, --seed).
class Random {
public:
    static void InitState(uint32_t seed);
    // Integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // Real in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive);
    // Real in [0, 1].
    static float value();
    static glm::vec2 insideUnitCircle();
    static glm::vec3 insideUnitSphere();
    static glm::vec3 onUnitSphere();
};

}  // namespace engine
