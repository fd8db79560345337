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

// A button of the pinned strip: its press runs the action, its small cross unpins it.
class DebugPinnedButton final : public engine::Component {
public:
    engine::Handle<engine::Text> buttonText;
    engine::Handle<engine::Button> button;
    engine::Handle<engine::Button> unPinButton;

    std::string ButtonName;

    engine::UiEvent<const std::string&> ButtonClicked;
    engine::UiEvent<const std::string&> OnUnpinClicked;

    void Init(const std::string& name);
    void OnDestroy() override;
};

}  // namespace game
