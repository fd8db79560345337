/*
 * Tints a target graphic to show whether a control is normal, highlighted, pressed or disabled.
 * Pointer handlers record two flags, currentSelectionState combines them with interactability, and
 * ApplyState sends the matching colour to the graphic. The state is derived afresh on each call
 * and not stored.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Selectable::~Selectable() = default;

void Selectable::SetInteractable(bool value) {
    if (interactable_ == value) return;
    interactable_ = value;
    // Forgets the press, so enabling the control again does not show it as pressed. The inside
    // flag is kept, so it can return highlighted.
    if (!value) isPointerDown_ = false;
    ApplyState();
}

bool Selectable::IsInteractable() const {
    if (!interactable_) return false;
    for (const Transform* t = &transform(); t; t = t->parent()) {
        const RectTransform* rt = RectTransform::Cast(t);
        const CanvasGroup* g = rt ? rt->uiParts().group : t->gameObject().GetComponent<CanvasGroup>();
        if (!g || !g->enabled()) continue;
        // Tested before ignoreParentGroups: a blocking group blocks even if it ignores its
        // parents, while an interactable one that ignores them ends the walk.
        if (!g->interactable) return false;
        if (g->ignoreParentGroups) break;
    }
    return true;
}

Selectable::SelectionState Selectable::currentSelectionState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    // Dragging off a held control shows Normal, and coming back shows Pressed, because leaving
    // does not clear the press.
    if (isPointerDown_ && isPointerInside_) return SelectionState::Pressed;
    if (isPointerInside_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::ApplyState() {
    Graphic* g = targetGraphic.Get();
    if (!g || transition != Transition::ColorTint) return;
    glm::vec4 tint = colors.normalColor;
    switch (currentSelectionState()) {
        case SelectionState::Normal:
            tint = colors.normalColor;
            break;
        case SelectionState::Highlighted:
            tint = colors.highlightedColor;
            break;
        case SelectionState::Pressed:
            tint = colors.pressedColor;
            break;
        case SelectionState::Disabled:
            tint = colors.disabledColor;
            break;
    }
    // The multiplier scales alpha along with the colour.
    g->SetTintColor(tint * colors.colorMultiplier);
}

void Selectable::Awake() {
    if (!targetGraphic.WasSet()) targetGraphic = GetComponent<Graphic>();
    ApplyState();
}

void Selectable::OnEnable() {
    ApplyState();
}

void Selectable::OnDisable() {
    isPointerDown_ = false;
    isPointerInside_ = false;
    // Sets the normal colour directly, since ApplyState could choose the disabled one for a
    // control that is not interactable.
    if (Graphic* g = targetGraphic.Get(); g && transition == Transition::ColorTint) {
        g->SetTintColor(colors.normalColor * colors.colorMultiplier);
    }
}

void Selectable::Update() {
    // Repeated each frame because a CanvasGroup higher up can change without this control being
    // told.
    ApplyState();
}

void Selectable::OnPointerDown(PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left) return;
    if (IsInteractable()) EventSystem::current().SetSelectedGameObject(&gameObject());
    // Recorded even when not interactable; the Disabled state takes precedence while that lasts.
    isPointerDown_ = true;
    ApplyState();
}

void Selectable::OnPointerUp(PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left) return;
    isPointerDown_ = false;
    ApplyState();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    isPointerInside_ = true;
    ApplyState();
}

void Selectable::OnPointerExit(PointerEventData&) {
    isPointerInside_ = false;
    ApplyState();
}

}  // namespace engine
