#pragma once

#include "engine/core/Object.h"
#include "engine/ui/EventInterfaces.h"
#include "ioc/View.h"

namespace engine {
class RectTransform;
struct PointerEventData;
}  // namespace engine

namespace game {

class BeginDragSignal;
class DragSignal;
class EndDragSignal;
class PlayerBoostStateChangedSignal;
class PointerDownSignal;
class PointerUpSignal;

// The full-screen input surface of the level's HUD, beneath its buttons: turns the pointer events
// it receives into the input signals. Only a touch that went down while input was not blocked is
// passed on; blocking in the middle of a touch silences the rest of it, and unblocking does not
// revive it (only a new press can).
class GameInputView final : public ioc::View,
                            public engine::IPointerDownHandler,
                            public engine::IPointerUpHandler,
                            public engine::IBeginDragHandler,
                            public engine::IDragHandler,
                            public engine::IEndDragHandler {
public:
    // The boost button's rectangle; a press inside it reports the boost state. None: never inside.
    engine::Handle<engine::RectTransform> boostButtonRect;
    bool blockInput = false;
    // The current touch began while input was not blocked.
    bool touchWasStartedLegally = false;

    void Inject(ioc::Injector& injector) override;

    // Also clears touchWasStartedLegally, so a touch in progress goes quiet.
    void SetBlockInput(bool isBlock);

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;

private:
    bool IsInsideBoostButton(const engine::PointerEventData& eventData) const;

    PointerDownSignal* pointerDownSignal = nullptr;
    BeginDragSignal* beginDragSignal = nullptr;
    DragSignal* dragSignal = nullptr;
    EndDragSignal* endDragSignal = nullptr;
    PointerUpSignal* pointerUpSignal = nullptr;
    PlayerBoostStateChangedSignal* playerBoostStateChangedSignal = nullptr;
};

}  // namespace game
