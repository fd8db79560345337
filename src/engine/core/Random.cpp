/*
 * Draws integers, reals and points from the current engine's generator, so an engine must exist,
 * and seeding through InitState makes the sequence repeatable.
 */
#include "engine/core/Random.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"

namespace engine {

namespace {
std::mt19937& Gen() { return Engine::Current().random(); }
// Uniform in [0, 1], both ends reachable.
double Unit() { return static_cast<double>(Gen()()) / 4294967295.0; }
}  // namespace

void Random::InitState(uint32_t seed) { Gen().seed(seed); }

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive == minInclusive) return minInclusive;
    // Range(5, 2) draws from 3, 4 and 5.
    if (maxExclusive < minInclusive) {
        // Reversed bounds: a value in (max, min].
        std::uniform_int_distribution<int> d(maxExclusive + 1, minInclusive);
        return d(Gen());
    }
    std::uniform_int_distribution<int> d(minInclusive, maxExclusive - 1);
    return d(Gen());
}

float Random::Range(float minInclusive, float maxInclusive) {
    const double lo = static_cast<double>(minInclusive), hi = static_cast<double>(maxInclusive);
    return static_cast<float>(lo + (hi - lo) * Unit());
}

float Random::value() { return static_cast<float>(Unit()); }

glm::vec2 Random::insideUnitCircle() {
    float a = Range(0.0f, 2.0f * math::kPi);
    // The square root spreads points evenly by area: half the radius encloses only a quarter of
    // the disc.
    float r = std::sqrt(value());
    return {r * std::cos(a), r * std::sin(a)};
}

glm::vec3 Random::onUnitSphere() {
    // Equal slices of z have equal area on a sphere, so a uniform height gives an even spread.
    float z = Range(-1.0f, 1.0f);
    float a = Range(0.0f, 2.0f * math::kPi);
    float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {r * std::cos(a), r * std::sin(a), z};
}

// Volume grows with the cube of the radius, hence the cube root.
glm::vec3 Random::insideUnitSphere() { return onUnitSphere() * std::cbrt(value()); }

}  // namespace engine
