#pragma once

#include <string>
#include <variant>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/ui/Key.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class GameObject;

// Turns pointer and keyboard input into UI events. One per engine:
// Engine::Current().system<EventSystem>() (or EventSystem::current()).
//
// Input is queued by the platform layer (or a test) and handled, in order, in this system's
// OnInput, before Starts and Update; it runs after input systems of lower order, so a platform
// system with order < 100 feeds it in the same frame. One pointer (no multi-touch); positions
// are screen pixels, origin bottom left, y up.
//
// Per pointer event:
//   down   raycast; the hit object's nearest handler of down takes the press (else of click,
//          else of up): it is `pointerPress`, and the nearest drag handler is `pointerDrag`.
//   move   hover enter/exit; while pressed, once the pointer is pixelDragThreshold pixels from
//          the press position, begin drag, then drag on every move, to `pointerDrag`.
//   up     up to `pointerPress` (wherever the pointer is), then click to it if the release is
//          over the same click handler and no drag started, then end drag to `pointerDrag`.
// Raycasts: the topmost raycast target of the canvases (highest sortingOrder first, then draw
// order: later siblings and children over earlier ones); inactive objects, disabled graphics and
// subtrees of canvas groups that do not block raycasts are passed over.
class EventSystem : public EngineSystem {
public:
    static EventSystem& current();

    int order() const override { return 100; }
    void OnInput() override;

    // Movement (pixels from the press position) after which a press becomes a drag.
    int pixelDragThreshold = 10;

    // Primary pointer state as the platform sees it: a press edge becomes a down, a release edge
    // an up, anything else a move.
    void SubmitPointer(glm::vec2 position, bool pressed);
    void PointerDown(glm::vec2 position);
    void PointerMove(glm::vec2 position);
    // Moves to `position` first if the pointer is elsewhere, then releases.
    void PointerUp(glm::vec2 position);
    // Keyboard entry for the selected object (an InputField).
    void ProcessText(std::string utf8);
    void ProcessKey(Key key);
    // Handles the queued input now (OnInput does this every frame).
    void ProcessQueuedInput();

    // Whether the pointer's last position is over a raycast target.
    bool IsPointerOverGameObject();
    bool isPointerDown() const { return pointerDown_; }
    glm::vec2 pointerPosition() const { return data_.position; }
    // The pointer's state after the last event (object pointers as of then; may be stale).
    const PointerEventData& pointerEventData() const { return data_; }

    GameObject* currentSelectedGameObject() const { return selected_.Get(); }
    // Sends deselect to the old object and select to the new one.
    void SetSelectedGameObject(GameObject* obj);

    // Every raycast target under the point, topmost first. Lays out the canvases first.
    void RaycastAll(glm::vec2 screenPoint, std::vector<RaycastResult>& out);
    // The topmost one, or an invalid result.
    RaycastResult Raycast(glm::vec2 screenPoint);

private:
    struct PointerInput {
        enum class Kind { Down, Move, Up } kind;
        glm::vec2 position;
    };
    struct TextInput {
        std::string text;
    };
    struct KeyInput {
        Key key;
    };
    using Input = std::variant<PointerInput, TextInput, KeyInput>;

    RaycastResult RaycastLaidOut(glm::vec2 screenPoint);
    void HandleDown(glm::vec2 position);
    void HandleMove(glm::vec2 position);
    void HandleUp(glm::vec2 position);
    void MoveTo(glm::vec2 position);
    void UpdateHover(GameObject* target);
    void SyncPointers();
    void DeselectIfSelectionChanged(GameObject* over);

    std::vector<Input> queue_;
    PointerEventData data_;
    bool pointerDown_ = false;
    bool hasPointer_ = false;
    bool queuedDown_ = false;  // pointer state after the queued input, for SubmitPointer
    bool selecting_ = false;
    Handle<GameObject> press_;
    Handle<GameObject> rawPress_;
    Handle<GameObject> drag_;
    Handle<GameObject> enter_;
    Handle<GameObject> selected_;
};

}  // namespace engine
