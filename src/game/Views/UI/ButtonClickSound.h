#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
}

namespace game {

// Gives the button on its own object a click sound (SoundManager::Instance, Click).
class ButtonClickSound final : public engine::Component {
public:
    engine::Handle<engine::Button> button;

    void Start() override;
    void OnDestroy() override;

private:
    void OnClick();
};

// Declares ButtonClickSound to engine::ComponentRegistry; safe to call more than once.
void RegisterButtonClickSound();

}  // namespace game
