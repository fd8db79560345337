/*
 * Keeps a bounded value in step with the anchors that show it. Value changes from code or the
 * pointer end in Set, which clamps, drops no-ops, stores, redraws and then notifies. Bounds,
 * direction and rects can alter the picture while the value stays put, so their setters call
 * UpdateVisuals themselves. The normalised value ignores direction: reversal is applied only where
 * anchors are written and where a pointer position is read.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

Slider::~Slider() = default;

// Indexes glm::vec2 (0 is x, 1 is y) and selects width or height in UpdateDrag.
int Slider::axis() const {
    return direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft ? 0 : 1;
}

// True where the value grows against the axis; y points up, so TopToBottom counts as reversed.
bool Slider::reverseValue() const {
    return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom;
}

void Slider::SetFillRect(RectTransform* rect) {
    fillRect_ = rect;
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* rect) {
    handleRect_ = rect;
    UpdateVisuals();
}

void Slider::SetDirection(Direction value) {
    direction_ = value;
    UpdateVisuals();
}

void Slider::SetMinValue(float value) {
    if (value == minValue_) return;
    minValue_ = value;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetMaxValue(float value) {
    if (value == maxValue_) return;
    maxValue_ = value;
    Set(value_, true);
    // Set returns early when the value still fits, yet its normalised position moves: 5 in [0, 10]
    // sits at 0.5, in [0, 20] at 0.25.
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool value) {
    if (value == wholeNumbers_) return;
    wholeNumbers_ = value;
    // Rounds the stored value for good: 2.6 becomes 3 and stays 3 when the option is turned off
    // again.
    Set(value_, true);
    UpdateVisuals();
}

float Slider::ClampValue(float v) const {
    // The bounds may be given in either order, while std::clamp requires lo <= hi.
    const float lo = std::min(minValue_, maxValue_);
    const float hi = std::max(minValue_, maxValue_);
    float clamped = std::clamp(v, lo, hi);
    if (wholeNumbers_) clamped = std::nearbyint(clamped);
    return clamped;
}

void Slider::Set(float v, bool notify) {
    const float clamped = ClampValue(v);
    // Compared after clamping, so dragging on past an end raises nothing.
    if (clamped == value_) return;
    // Stored and drawn before the event, so listeners that read the slider see the new value.
    value_ = clamped;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value_);
}

void Slider::SetValue(float value) {
    Set(value, true);
}
void Slider::SetValueWithoutNotify(float value) {
    Set(value, false);
}

float Slider::normalizedValue() const {
    if (math::Approximately(minValue_, maxValue_)) return 0.0f;
    return math::InverseLerp(minValue_, maxValue_, value_);
}

void Slider::SetNormalizedValue(float value) {
    SetValue(math::Lerp(minValue_, maxValue_, value));
}

void Slider::Awake() {
    Selectable::Awake();
    UpdateVisuals();
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    const int i = axis();
    const float n = normalizedValue();
    if (RectTransform* fill = fillRect_.Get()) {
        // Starts from a full stretch; RightToLeft at 0.25 then gives anchorMin.x 0.75, the right
        // quarter.
        glm::vec2 anchorMin(0.0f);
        glm::vec2 anchorMax(1.0f);
        Image* image = fill->gameObject().GetComponent<Image>();
        if (image && image->type == Image::Type::Filled) {
            image->SetFillAmount(n);
        } else if (reverseValue()) {
            anchorMin[i] = 1.0f - n;
        } else {
            anchorMax[i] = n;
        }
        fill->SetAnchorMin(anchorMin);
        fill->SetAnchorMax(anchorMax);
    }
    if (RectTransform* handle = handleRect_.Get()) {
        glm::vec2 anchorMin = handle->anchorMin();
        glm::vec2 anchorMax = handle->anchorMax();
        // Equal anchors move the handle without stretching it; its cross-axis anchors are kept.
        anchorMin[i] = anchorMax[i] = reverseValue() ? 1.0f - n : n;
        handle->SetAnchorMin(anchorMin);
        handle->SetAnchorMax(anchorMax);
    }
}

void Slider::UpdateDrag(const PointerEventData& eventData) {
    // The area the value spans: the handle's parent, else the fill's parent.
    RectTransform* area = nullptr;
    if (RectTransform* handle = handleRect_.Get()) area = handle->parentRect();
    if (!area) {
        if (RectTransform* fill = fillRect_.Get()) area = fill->parentRect();
    }
    if (!area) return;
    glm::vec2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*area, eventData.position,
                                                                  eventData.pressEventCamera, local)) {
        return;
    }
    const Rect r = area->rect();
    const int i = axis();
    const float extent = i == 0 ? r.width : r.height;
    if (extent <= 0.0f) return;
    // The rect's low edge becomes 0: with x -50 and width 200, local x 0 gives 0.25, or 0.75 when
    // reversed.
    const float n = math::Clamp01((local[i] - (i == 0 ? r.x : r.y)) / extent);
    SetNormalizedValue(reverseValue() ? 1.0f - n : n);
}

void Slider::OnPointerDown(PointerEventData& eventData) {
    // The base sees every press, even those the checks below turn away from the value.
    Selectable::OnPointerDown(eventData);
    if (eventData.button == PointerButton::Left && isActiveAndEnabled() && IsInteractable())
        UpdateDrag(eventData);
}

void Slider::OnDrag(PointerEventData& eventData) {
    // Checked on each drag event, so losing interactability stops a drag midway.
    if (eventData.button == PointerButton::Left && isActiveAndEnabled() && IsInteractable())
        UpdateDrag(eventData);
}

void Slider::OnInitializePotentialDrag(PointerEventData& eventData) {
    eventData.useDragThreshold = false;
}

}  // namespace engine
