// The punch and shake half of TweenManager: making the effects and the offsets they visit.
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/tween/TweenManager.h"

namespace engine {

namespace {

// A random unit direction within the axes that `mask` keeps.
glm::vec3 RandomDirection(const glm::vec3& mask) {
    // Masking can leave almost nothing of a random vector, and dividing by that length would blow
    // up rounding errors, so short results are drawn again. The mask must keep at least one axis,
    // since the fallback normalizes it; ShakePoints tests this first.
    for (int attempt = 0; attempt < 16; ++attempt) {
        glm::vec3 v = Random::onUnitSphere() * mask;
        float len = glm::length(v);
        if (len > 1e-3f) return v / len;
    }
    return glm::normalize(mask);
}

// Turns `back` by up to `maxDegrees` in a random direction, staying within `mask`'s axes.
glm::vec3 TurnAway(const glm::vec3& back, float maxDegrees, const glm::vec3& mask) {
    if (maxDegrees <= 0.0f) return back;
    glm::vec3 axis{0.0f};
    for (int attempt = 0; attempt < 16 && glm::length(axis) < 1e-3f; ++attempt) {
        // The cross product is perpendicular to `back`, so the rotation turns it by the full
        // angle. A random vector nearly parallel to `back` gives a tiny axis and is drawn again.
        axis = glm::cross(back, Random::onUnitSphere());
    }
    if (glm::length(axis) < 1e-3f) return back;
    glm::vec3 turned = math::AngleAxis(Random::Range(0.0f, maxDegrees), glm::normalize(axis)) * back;
    // Flattening changes the angle, so the length is restored afterwards. With only y kept and
    // `back` at +y, a turn of 60 degrees ends at +y again and one of 120 degrees at -y.
    turned *= mask;
    float len = glm::length(turned);
    return len > 1e-3f ? turned / len : back;
}

// Builds n + 2 points: zero, n offsets, zero. EffectOffset relies on there being at least two
// points, so a strength of zero still yields a full list, of zeros, without drawing random
// numbers.
std::vector<glm::vec3> ShakePoints(glm::vec3 strength, int vibrato, float randomness, bool fadeOut) {
    int n = std::max(1, vibrato);
    glm::vec3 mask(strength.x != 0.0f ? 1.0f : 0.0f, strength.y != 0.0f ? 1.0f : 0.0f,
                   strength.z != 0.0f ? 1.0f : 0.0f);
    std::vector<glm::vec3> points;
    points.reserve(static_cast<size_t>(n) + 2);
    points.emplace_back(0.0f);
    if (mask == glm::vec3(0.0f)) {
        for (int i = 0; i < n; ++i) points.emplace_back(0.0f);
    } else {
        float maxTurn = std::clamp(randomness, 0.0f, 180.0f);
        glm::vec3 dir = RandomDirection(mask);
        for (int i = 0; i < n; ++i) {
            if (i > 0) dir = TurnAway(-dir, maxTurn, mask);
            // With n = 4 the factors are 1, 0.75, 0.5 and 0.25; the closing zero point finishes
            // the fade.
            float fade = fadeOut ? 1.0f - static_cast<float>(i) / static_cast<float>(n) : 1.0f;
            points.push_back(dir * strength * fade);
        }
    }
    points.emplace_back(0.0f);
    return points;
}

}  // namespace

template <class T, class Shape>
Tween TweenManager::MakeEffect(Getter<T> get, Setter<T> set, T rest, float duration, Motion motion,
                               Shape&& shape) {
    Tween t = To(std::move(get), std::move(set), rest, duration);
    // Shaped only once the tween exists: a refused one draws nothing from engine::Random.
    if (Slot* s = Resolve(t)) {
        s->motion = motion;
        // Slots default to OutQuad, which would crowd the swings into the early part of the
        // duration.
        s->ease = Ease::Linear;
        s->effect = std::make_unique<Effect>();
        shape(*s->effect);
    }
    return t;
}

Tween TweenManager::Punch(Getter<glm::vec3> get, Setter<glm::vec3> set, glm::vec3 punch, float duration,
                          int vibrato, float elasticity) {
    return MakeEffect(std::move(get), std::move(set), glm::vec3(0.0f), duration, Motion::Punch,
                      [&](Effect& fx) {
                          fx.punch = punch;
                          // A whole number of half-oscillations makes the sine zero at progress 1,
                          // and at least one is needed for any movement.
                          fx.vibrato = std::max(1, vibrato);
                          fx.elasticity = std::clamp(elasticity, 0.0f, 1.0f);
                      });
}

Tween TweenManager::Punch(Getter<glm::quat> get, Setter<glm::quat> set, glm::vec3 punchDegrees,
                          float duration, int vibrato, float elasticity) {
    return MakeEffect(std::move(get), std::move(set), glm::quat(1, 0, 0, 0), duration, Motion::Punch,
                      [&](Effect& fx) {
                          fx.punch = punchDegrees;
                          fx.vibrato = std::max(1, vibrato);
                          fx.elasticity = std::clamp(elasticity, 0.0f, 1.0f);
                      });
}

Tween TweenManager::Shake(Getter<glm::vec3> get, Setter<glm::vec3> set, float duration, glm::vec3 strength,
                          int vibrato, float randomness, bool fadeOut) {
    // The points are drawn once, when the tween is made, so loops and rewinds replay the same
    // path.
    return MakeEffect(std::move(get), std::move(set), glm::vec3(0.0f), duration, Motion::Shake,
                      [&](Effect& fx) { fx.points = ShakePoints(strength, vibrato, randomness, fadeOut); });
}

Tween TweenManager::Shake(Getter<glm::quat> get, Setter<glm::quat> set, float duration,
                          glm::vec3 strengthDegrees, int vibrato, float randomness, bool fadeOut) {
    return MakeEffect(
        std::move(get), std::move(set), glm::quat(1, 0, 0, 0), duration, Motion::Shake,
        [&](Effect& fx) { fx.points = ShakePoints(strengthDegrees, vibrato, randomness, fadeOut); });
}

// For a punch with vibrato 2 and elasticity 0.5, progress 0.25 gives a sine of 1 and an offset of
// 0.75 * punch; progress 0.75 gives -1, halved to -0.5, and an offset of -0.125 * punch.
glm::vec3 TweenManager::EffectOffset(Motion motion, const Effect& fx, float eased) {
    if (motion == Motion::Punch) {
        float wave = std::sin(math::kPi * static_cast<float>(fx.vibrato) * eased);
        if (wave < 0.0f) wave *= fx.elasticity;
        return fx.punch * ((1.0f - eased) * wave);
    }
    size_t legs = fx.points.size() - 1;
    float x = std::clamp(eased, 0.0f, 1.0f) * static_cast<float>(legs);
    // Six points make 5 legs, so progress 0.5 gives x = 2.5, halfway between points 2 and 3. At
    // progress 1 x is 5, and the limit keeps k at 4 so that k + 1 stays inside the list and the
    // mix lands on the last point.
    size_t k = std::min(static_cast<size_t>(x), legs - 1);
    return glm::mix(fx.points[k], fx.points[k + 1], x - static_cast<float>(k));
}

}  // namespace engine
