#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/UiEvent.h"

namespace engine {
class Button;
class InputField;
class Text;
}  // namespace engine

namespace game {

struct DebugMemberTable;

// An integer field of the debugger: typed in, or stepped by the next and previous buttons.
class DebugField final : public engine::Component {
public:
    engine::Handle<engine::InputField> inputField;
    engine::Handle<engine::Text> fieldText;
    engine::Handle<engine::Button> nextButton;
    engine::Handle<engine::Button> previousButton;
    std::string fieldName;
    // The action run after each change; empty for none.
    std::string methodName;
    int32_t currentValue = 0;

    // Raised after each applied value.
    engine::UiEvent<> OnValueChanged;

    void Init(const DebugMemberTable& members, const std::string& name, const std::string& afterChange);
    // The end of editing: the typed text as an integer (0 when it is none).
    void OnEndEdit(const std::string& text);
    // +1 or -1, stopping at the ends of the integer range.
    void Step(int delta);
    // Writes the value to the debugger's field, raises OnValueChanged, runs the after-change action.
    void Apply(int32_t value);

    void OnDestroy() override;

    // The text as a 32-bit integer; surrounding spaces are allowed. Anything else, or a number
    // outside the range, is a failed parse: 0.
    static int32_t ParseOrZero(std::string_view text);

private:
    void Show();

    const DebugMemberTable* members_ = nullptr;
};

}  // namespace game
