/*
 * Evaluates points on a cubic curve from its two ends and two control points.
 */
#pragma once

#include <glm/vec3.hpp>

namespace game {

class MathUtils {
public:
    // The cubic Bézier point at t = i / countPoints.
    static glm::vec3 CalculateBezierPoint(int i, int countPoints, const glm::vec3& startPoint,
                                          const glm::vec3& controlPoint1, const glm::vec3& controlPoint2,
                                          const glm::vec3& finishPoint) {
        // Cast before dividing, since integer division would give 0 for 0 <= i < countPoints;
        // countPoints must not be 0.
        const float t = static_cast<float>(i) / static_cast<float>(countPoints);
        const float u = 1.0f - t;
        // The weights add up to 1: for i = 5 of 10 they are 0.125, 0.375, 0.375 and 0.125.
        return u * u * u * startPoint + 3.0f * u * u * t * controlPoint1 + 3.0f * u * t * t * controlPoint2 +
               t * t * t * finishPoint;
    }
};

}  // namespace game
