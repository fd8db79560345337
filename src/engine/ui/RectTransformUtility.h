#pragma once

#include <glm/glm.hpp>

namespace engine {

class Camera;
class RectTransform;

// Conversions between screen pixels (origin bottom left, y up) and UI rects.
//
// A null camera means a screen-space overlay canvas, where world space is screen space. With a
// camera, screen points become rays through it and world points are projected by it (for rects
// seen through a 3D camera, and for world positions such as where a marker starts).
class RectTransformUtility {
public:
    // The point of `rect`'s plane under `screenPoint`, in the rect's local space (relative to its
    // pivot). False when the plane is edge-on to the view or behind the camera.
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, glm::vec2 screenPoint,
                                                   const Camera* camera, glm::vec2& localPoint);
    static bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, glm::vec2 screenPoint,
                                                   const Camera* camera, glm::vec3& worldPoint);
    static bool RectangleContainsScreenPoint(const RectTransform& rect, glm::vec2 screenPoint,
                                             const Camera* camera = nullptr);
    // Screen pixels of a world position: through `camera`, or as is (x, y) for a null camera.
    static glm::vec2 WorldToScreenPoint(const Camera* camera, const glm::vec3& worldPoint);
};

}  // namespace engine
