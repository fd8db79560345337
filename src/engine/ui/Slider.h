#pragma once

#include "engine/core/EnumNames.h"
#include "engine/core/Object.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class RectTransform;

// A value in [minValue, maxValue] shown by a fill rect (and optionally a handle), and set by
// pressing or dragging on it while interactable.
//
// The fill rect stretches over its parent: for LeftToRight its anchorMax.x is the normalised
// value (RightToLeft: anchorMin.x is 1 - value; the vertical directions likewise on y). When the
// fill rect carries a Filled Image, its fillAmount shows the value instead and the rect covers
// the whole parent. The handle's anchors along the axis sit at the normalised value.
class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Slider() = default;
    ~Slider() override;

    // Raised with the new value whenever SetValue (or a drag) changes it.
    UiEvent<float> onValueChanged;

    RectTransform* fillRect() const { return fillRect_.Get(); }
    void SetFillRect(RectTransform* rect);
    RectTransform* handleRect() const { return handleRect_.Get(); }
    void SetHandleRect(RectTransform* rect);

    Direction direction() const { return direction_; }
    void SetDirection(Direction value);
    // Changing a bound re-clamps the value (and notifies if it changes).
    float minValue() const { return minValue_; }
    void SetMinValue(float value);
    float maxValue() const { return maxValue_; }
    void SetMaxValue(float value);
    // Values are rounded to whole numbers (halves to even).
    bool wholeNumbers() const { return wholeNumbers_; }
    void SetWholeNumbers(bool value);

    float value() const { return value_; }
    // Clamped to the bounds (and rounded with wholeNumbers); raises onValueChanged if it changed.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    // The value mapped to [0, 1]; 0 when the bounds are equal.
    float normalizedValue() const;
    void SetNormalizedValue(float value);

    void Awake() override;
    void OnEnable() override;
    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;

    // Re-applies the value to the fill and handle rects.
    void UpdateVisuals();

private:
    float ClampValue(float v) const;
    void Set(float v, bool notify);
    void UpdateDrag(const PointerEventData& eventData);
    int axis() const;
    bool reverseValue() const;

    Handle<RectTransform> fillRect_;
    Handle<RectTransform> handleRect_;
    Direction direction_ = Direction::LeftToRight;
    float minValue_ = 0.0f;
    float maxValue_ = 1.0f;
    bool wholeNumbers_ = false;
    float value_ = 0.0f;
};

inline constexpr auto kSliderDirectionNames = MakeEnumNames(std::pair{Slider::Direction::LeftToRight, "LeftToRight"},
                                                            std::pair{Slider::Direction::RightToLeft, "RightToLeft"},
                                                            std::pair{Slider::Direction::BottomToTop, "BottomToTop"},
                                                            std::pair{Slider::Direction::TopToBottom, "TopToBottom"});
inline std::string_view ToString(Slider::Direction v) { return kSliderDirectionNames.Name(v); }
inline bool Parse(std::string_view text, Slider::Direction& out) { return kSliderDirectionNames.ParseInto(text, out); }

}  // namespace engine
