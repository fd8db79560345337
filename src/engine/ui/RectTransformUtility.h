#pragma once

#include <functional>

#include <glm/glm.hpp>

namespace engine {

class Camera;
class RectTransform;

// Conversions between screen pixels (origin bottom left, y up) and UI rects.
//
// A null camera means a screen-space overlay canvas, where world space is screen space. A camera
// is only needed for world positions seen through a 3D camera; the render module provides the
// projection by calling SetCameraProjection (until then, calls with a camera log an error and
// fail).
class RectTransformUtility {
public:
    struct Ray {
        glm::vec3 origin{0.0f};
        glm::vec3 direction{0.0f, 0.0f, 1.0f};
    };
    using WorldToScreenFn = std::function<glm::vec2(const Camera& camera, const glm::vec3& world)>;
    using ScreenPointToRayFn = std::function<Ray(const Camera& camera, glm::vec2 screenPoint)>;

    // The point of `rect`'s plane under `screenPoint`, in the rect's local space (relative to its
    // pivot). False when the plane is edge-on to the view.
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, glm::vec2 screenPoint,
                                                   const Camera* camera, glm::vec2& localPoint);
    static bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, glm::vec2 screenPoint,
                                                   const Camera* camera, glm::vec3& worldPoint);
    static bool RectangleContainsScreenPoint(const RectTransform& rect, glm::vec2 screenPoint,
                                             const Camera* camera = nullptr);
    // Screen pixels of a world position: through `camera`, or as is (x, y) for a null camera.
    static glm::vec2 WorldToScreenPoint(const Camera* camera, const glm::vec3& worldPoint);

    // Installed by the render module. Pass empty functions to remove.
    static void SetCameraProjection(WorldToScreenFn worldToScreen, ScreenPointToRayFn screenPointToRay);
};

}  // namespace engine
