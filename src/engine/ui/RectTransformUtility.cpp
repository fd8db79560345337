/*
 * Maps screen points onto a rect's plane and world points back to the screen. The containment test
 * builds on the local-point conversion, which takes a direct route for unrotated overlay rects and
 * otherwise intersects a ray with the plane through the world-point conversion. Both conversions
 * resolve the rect first, so its matrix is current, and leave the output unwritten when they
 * return false.
 */
#include "engine/ui/RectTransformUtility.h"

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

Ray RayThrough(glm::vec2 screenPoint, const Camera* camera) {
    // Overlay canvases: world space is screen space, viewed straight down the z axis.
    if (!camera) return Ray(glm::vec3(screenPoint, -1.0f), glm::vec3(0.0f, 0.0f, 1.0f));
    return camera->ScreenPointToRay(screenPoint);
}

}  // namespace

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform& rect,
                                                              glm::vec2 screenPoint, const Camera* camera,
                                                              glm::vec3& worldPoint) {
    rect.ForceUpdateRectTransforms();
    const Ray ray = RayThrough(screenPoint, camera);
    const glm::mat4& m = rect.localToWorldMatrix();
    const glm::vec3 origin(m[3]);
    // The matrix's first two columns are the rect's x and y axes in world space, so their cross
    // product is the plane's normal.
    const glm::vec3 normal = glm::normalize(glm::cross(glm::vec3(m[0]), glm::vec3(m[1])));
    const float denom = glm::dot(normal, ray.direction);
    // An axis scaled to zero makes the normal NaN, which passes the first comparison; isfinite
    // catches it.
    if (std::abs(denom) < 1e-6f || !std::isfinite(denom)) return false;
    const float t = glm::dot(origin - ray.origin, normal) / denom;
    // Overlay rays start at z -1, yet a rect at z -5 must still be hit, so a negative t is refused
    // only with a camera.
    if (camera && t < 0.0f) return false;
    worldPoint = ray.origin + ray.direction * t;
    return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect,
                                                              glm::vec2 screenPoint, const Camera* camera,
                                                              glm::vec2& localPoint) {
    rect.ForceUpdateRectTransforms();
    const glm::mat4& m = rect.localToWorldMatrix();
    // UI is nearly always unrotated: skip the matrix inverse then.
    if (!camera && m[0][1] == 0.0f && m[0][2] == 0.0f && m[1][0] == 0.0f && m[1][2] == 0.0f &&
        m[0][0] != 0.0f && m[1][1] != 0.0f) {
        // Undoes translation, then scale: with the pivot at x 960 and scale 2, screen x 1000 gives
        // local x 20. The nonzero tests above protect these divisions.
        localPoint = {(screenPoint.x - m[3][0]) / m[0][0], (screenPoint.y - m[3][1]) / m[1][1]};
        return true;
    }
    glm::vec3 world;
    if (!ScreenPointToWorldPointInRectangle(rect, screenPoint, camera, world)) return false;
    localPoint = glm::vec2(glm::inverse(m) * glm::vec4(world, 1.0f));
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, glm::vec2 screenPoint,
                                                        const Camera* camera) {
    glm::vec2 local;
    if (!ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local)) return false;
    // Half-open like Rect::Contains: a point on the border of two adjacent rects hits one of them.
    return rect.rect().Contains(local);
}

glm::vec2 RectTransformUtility::WorldToScreenPoint(const Camera* camera, const glm::vec3& worldPoint) {
    // In an overlay canvas x and y already are pixels; z is dropped.
    if (!camera) return glm::vec2(worldPoint);
    return glm::vec2(camera->WorldToScreenPoint(worldPoint));
}

}  // namespace engine
