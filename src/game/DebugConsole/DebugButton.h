#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/UiEvent.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

// A console button: a category, "Exit", or an action, which with `withPin` also has a pin
// button showing "pin" or "unpin".
class DebugButton final : public engine::Component {
public:
    engine::Handle<engine::Button> button;
    engine::Handle<engine::Text> buttonText;
    bool withPin = false;
    engine::Handle<engine::Button> pinButton;
    engine::Handle<engine::Text> pinButtonText;

    std::string ButtonName;
    bool IsPinned = false;

    engine::UiEvent<const std::string&> ButtonClicked;
    engine::UiEvent<const std::string&, bool> PinnedStatusChanged;

    void Init(const std::string& name, bool isPinned);
    // The pin button's press: flips the pin and raises PinnedStatusChanged.
    void FlipPin();
    void OnDestroy() override;

private:
    void ShowPin();
};

}  // namespace game
