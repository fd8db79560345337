#pragma once

#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

// A tappable button: a click (press and release over it, no drag) while it is active and
// interactable raises onClick.
class Button : public Selectable, public IPointerClickHandler {
public:
    Button() = default;
    ~Button() override;

    UiEvent<> onClick;

    void OnPointerClick(PointerEventData& eventData) override;
};

}  // namespace engine
