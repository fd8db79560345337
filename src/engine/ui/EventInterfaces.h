#pragma once

#include <string_view>

#include "engine/ui/Key.h"
#include "engine/ui/PointerEventData.h"

// Handlers of UI events. A component implements the ones it wants; the EventSystem delivers an
// event to the nearest object, from the hit object up through its ancestors, that has an active
// and enabled component implementing the handler, and there to every such component of it.
namespace engine {

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};

// Goes to the object that took the press, wherever the pointer is released.
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};

// A press and release over the same handler with no drag in between.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};

class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& eventData) = 0;
};

class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& eventData) = 0;
};

// At press time, on the drag handler found then; may clear eventData.useDragThreshold.
class IInitializePotentialDragHandler {
public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& eventData) = 0;
};

// Drag events go to the drag handler found at press time, once the pointer has moved
// EventSystem::pixelDragThreshold pixels from the press position.
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& eventData) = 0;
};

class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& eventData) = 0;
};

// Selection: a press selects the nearest select handler under the pointer (or nothing).
class ISelectHandler {
public:
    virtual ~ISelectHandler() = default;
    virtual void OnSelect() = 0;
};

class IDeselectHandler {
public:
    virtual ~IDeselectHandler() = default;
    virtual void OnDeselect() = 0;
};

// Keyboard entry for the selected object (an InputField).
class ITextInputHandler {
public:
    virtual ~ITextInputHandler() = default;
    virtual void ProcessText(std::string_view utf8) = 0;
    virtual void ProcessKey(Key key) = 0;
};

}  // namespace engine
