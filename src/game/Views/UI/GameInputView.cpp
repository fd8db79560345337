/*
 * Filters pointer events and republishes them as signals. OnPointerDown decides whether a touch
 * counts and records that in touchWasStartedLegally, which the drag and release handlers check
 * before dispatching. SetBlockInput clears the flag, so the rest of a touch is dropped until a new
 * press is accepted.
 */
#include "game/Views/UI/GameInputView.h"

#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "game/Core/Signals.h"
#include "ioc/Injector.h"

namespace game {

void GameInputView::Inject(ioc::Injector& injector) {
    pointerDownSignal = injector.GetPtr<PointerDownSignal>();
    beginDragSignal = injector.GetPtr<BeginDragSignal>();
    dragSignal = injector.GetPtr<DragSignal>();
    endDragSignal = injector.GetPtr<EndDragSignal>();
    pointerUpSignal = injector.GetPtr<PointerUpSignal>();
    playerBoostStateChangedSignal = injector.GetPtr<PlayerBoostStateChangedSignal>();
}

void GameInputView::SetBlockInput(bool isBlock) {
    blockInput = isBlock;
    // Cleared on unblocking too, so a touch held through the block cannot resume with a drag that
    // had no press.
    touchWasStartedLegally = false;
}

bool GameInputView::IsInsideBoostButton(const engine::PointerEventData& eventData) const {
    const engine::RectTransform* rect = boostButtonRect.Get();
    if (!rect) return false;
    // Tests where the press began, using the camera of that press, not the pointer's current
    // position.
    return engine::RectTransformUtility::RectangleContainsScreenPoint(*rect, eventData.pressPosition,
                                                                      eventData.pressEventCamera);
}

// The signals are the context's: a surface that outlives its context (or never had one) only
// keeps its own state.
void GameInputView::OnPointerDown(engine::PointerEventData& eventData) {
    if (blockInput) {
        // A refused press also clears the flag, so its later drags and release stay silent.
        touchWasStartedLegally = false;
        return;
    }
    // The boost state goes out before the press itself, so listeners to pointerDownSignal run with
    // it already announced. A press outside the rectangle sends false.
    if (context() && playerBoostStateChangedSignal)
        playerBoostStateChangedSignal->Dispatch(IsInsideBoostButton(eventData));
    touchWasStartedLegally = true;
    if (context() && pointerDownSignal) pointerDownSignal->Dispatch(eventData);
}

void GameInputView::OnBeginDrag(engine::PointerEventData& eventData) {
    if (touchWasStartedLegally && context() && beginDragSignal) beginDragSignal->Dispatch(eventData);
}

void GameInputView::OnDrag(engine::PointerEventData& eventData) {
    if (touchWasStartedLegally && context() && dragSignal) dragSignal->Dispatch(eventData);
}

void GameInputView::OnEndDrag(engine::PointerEventData& eventData) {
    if (touchWasStartedLegally && context() && endDragSignal) endDragSignal->Dispatch(eventData);
}

void GameInputView::OnPointerUp(engine::PointerEventData& eventData) {
    if (!touchWasStartedLegally || !context()) return;
    if (pointerUpSignal) pointerUpSignal->Dispatch(eventData);
    // Sent for any accepted touch, wherever it began, and after the release signal, so boosting
    // ends with the touch.
    if (playerBoostStateChangedSignal) playerBoostStateChangedSignal->Dispatch(false);
}

}  // namespace game
