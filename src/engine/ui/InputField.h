#pragma once

#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Graphic;
class Text;

// An editable single- or multi-line text. A press focuses it (it becomes the EventSystem's
// selected object); the platform layer then feeds typing through EventSystem::ProcessText /
// ProcessKey, which reach the focused field (tests may call ProcessText / ProcessKey on it
// directly). Editing ends on Return (single line), Escape (restoring the text it had when focus
// came), a press elsewhere or DeactivateInputField, and onEndEdit is raised each time; disabling
// the field (or destroying it) drops the focus without raising it.
//
// Content types filter what can be typed (and what SetText keeps):
//   IntegerNumber  digits, and '-' only as the first character
//   DecimalNumber  as IntegerNumber plus one '.'
//   Alphanumeric   ASCII letters and digits
// characterLimit (code points, 0 for none) cuts longer text.
class InputField : public Selectable, public ITextInputHandler {
public:
    enum class ContentType { Standard, IntegerNumber, DecimalNumber, Alphanumeric };
    enum class LineType { SingleLine, MultiLineNewline };

    InputField() = default;
    ~InputField() override;

    // The label showing the text, and what shows instead while the text is empty.
    Handle<Text> textComponent;
    Handle<Graphic> placeholder;
    ContentType contentType = ContentType::Standard;
    LineType lineType = LineType::SingleLine;
    int characterLimit = 0;

    // Raised with the new text on every change.
    UiEvent<const std::string&> onValueChanged;
    // Raised with the text when editing ends.
    UiEvent<const std::string&> onEndEdit;

    const std::string& text() const { return text_; }
    // Filtered by the content type and the limit; raises onValueChanged if the text changed.
    void SetText(std::string_view value);
    void SetTextWithoutNotify(std::string_view value);

    bool isFocused() const { return focused_; }
    // Caret in code points from the start.
    int caretPosition() const;
    void SetCaretPosition(int codePoints);

    void ActivateInputField();
    void DeactivateInputField();

    void Awake() override;
    void OnDisable() override;
    void OnSelect() override;
    void OnDeselect() override;

    // While focused and interactable: inserts text at the caret (a line break ends a single-line
    // edit, or is inserted in a multi-line one). Keys edit (Backspace, Delete), move the caret
    // (arrows, Home, End) or end the edit (Return, KeypadEnter, Escape).
    void ProcessText(std::string_view utf8) override;
    void ProcessKey(Key key) override;

private:
    // Whether `cp` may be inserted at byte offset `at` of `current`.
    bool Accepts(const std::string& current, size_t at, uint32_t cp) const;
    std::string Filter(std::string_view value) const;
    void Assign(std::string value, bool notify);
    void UpdateLabel();

    std::string text_;
    std::string originalText_;
    size_t caret_ = 0;  // byte offset
    bool focused_ = false;
};

}  // namespace engine
