#pragma once

#include "engine/core/Object.h"
#include "game/Views/UI/ReferenceWarnings.h"
#include "ioc/Signal.h"
#include "ioc/View.h"

namespace engine {
class Button;
}

namespace game {

// The HUD's pause button; its taps are raised as OnClick.
class PauseButtonView final : public ioc::View {
public:
    engine::Handle<engine::Button> button;
    ioc::Signal<> OnClick;

    // Passes the button's taps on as OnClick.
    void Init();
    void OnButtonClick();
    // A tap as the player could make one: only while the button is on screen and interactable.
    void PressIfUsable();
    // No more taps for the rest of the level.
    void DisableButton();

    void OnDestroy() override;

private:
    ReferenceWarnings references{"PauseButtonView"};
};

}  // namespace game
