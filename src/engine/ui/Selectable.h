#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Object.h"
#include "engine/ui/EventInterfaces.h"

namespace engine {

class Graphic;

// Tints of a selectable's target graphic per state, multiplied by colorMultiplier.
struct ColorBlock {
    glm::vec4 normalColor{1.0f, 1.0f, 1.0f, 1.0f};
    glm::vec4 highlightedColor{245.0f / 255.0f, 245.0f / 255.0f, 245.0f / 255.0f, 1.0f};
    glm::vec4 pressedColor{200.0f / 255.0f, 200.0f / 255.0f, 200.0f / 255.0f, 1.0f};
    glm::vec4 disabledColor{200.0f / 255.0f, 200.0f / 255.0f, 200.0f / 255.0f, 128.0f / 255.0f};
    float colorMultiplier = 1.0f;
};

// Base of the interactive widgets (Button, Slider, InputField): interactability, pointer state
// and the colour tint of a target graphic. The tint multiplies the graphic's own colour (it never
// overwrites Graphic::color) and changes at once, with no fade.
class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    enum class Transition { None, ColorTint };
    enum class SelectionState { Normal, Highlighted, Pressed, Disabled };

    Selectable() = default;
    ~Selectable() override;

    // The graphic that shows the state; defaults (at Awake) to a graphic on the same object.
    Handle<Graphic> targetGraphic;
    Transition transition = Transition::ColorTint;
    ColorBlock colors;

    bool interactable() const { return interactable_; }
    void SetInteractable(bool value);
    // interactable, and no enabled canvas group above forbids interaction.
    bool IsInteractable() const;
    SelectionState currentSelectionState() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // Follows changes of canvas groups above (which tell nobody).
    void Update() override;

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;
    void OnSelect() override {}
    void OnDeselect() override {}

protected:
    void ApplyState();
    bool isPointerInside_ = false;
    bool isPointerDown_ = false;

private:
    bool interactable_ = true;
};

inline constexpr auto kSelectableTransitionNames = MakeEnumNames(
    std::pair{Selectable::Transition::None, "None"}, std::pair{Selectable::Transition::ColorTint, "ColorTint"});
inline std::string_view ToString(Selectable::Transition v) { return kSelectableTransitionNames.Name(v); }
inline bool Parse(std::string_view text, Selectable::Transition& out) {
    return kSelectableTransitionNames.ParseInto(text, out);
}

}  // namespace engine
