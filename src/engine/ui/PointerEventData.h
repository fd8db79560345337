#pragma once

#include <glm/glm.hpp>

namespace engine {

class Camera;
class Canvas;
class GameObject;
class Graphic;

enum class PointerButton { Left, Right, Middle };

// One hit of a UI raycast.
struct RaycastResult {
    GameObject* gameObject = nullptr;  // the object of the graphic that was hit
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;  // the root canvas drawing it
    glm::vec2 screenPosition{0.0f};
    int sortingOrder = 0;  // of the canvas
    int depth = 0;         // draw index inside its canvas: higher draws on top
    bool isValid() const { return gameObject != nullptr; }
};

// The state of the (single) pointer as handlers see it. Positions are screen pixels with the
// origin at the bottom left and y up. The object pointers are valid for the duration of the
// handler call only: keep a Handle<GameObject> to remember one.
struct PointerEventData {
    int pointerId = 0;
    PointerButton button = PointerButton::Left;
    glm::vec2 position{0.0f};       // now
    glm::vec2 pressPosition{0.0f};  // where the current press went down
    glm::vec2 delta{0.0f};          // movement since the previous pointer event
    // The camera of the canvas that took the press / that the pointer is over; null for the
    // screen-space overlay canvases (the only kind so far).
    Camera* pressEventCamera = nullptr;
    Camera* enterEventCamera = nullptr;
    GameObject* pointerEnter = nullptr;     // the handler object the pointer is over
    GameObject* pointerPress = nullptr;     // receives up and click: down handler, else click handler
    GameObject* rawPointerPress = nullptr;  // the object hit at press time, handler or not
    GameObject* pointerDrag = nullptr;      // receives begin drag, drag, end drag
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    bool eligibleForClick = false;  // cleared once a drag starts
    bool dragging = false;
    bool useDragThreshold = true;  // a potential-drag handler may clear it at press time
    int clickCount = 0;
    float clickTime = 0.0f;  // real seconds since start of the last click
    bool used = false;

    void Use() { used = true; }
    bool IsPointerMoving() const { return delta.x != 0.0f || delta.y != 0.0f; }
};

}  // namespace engine
