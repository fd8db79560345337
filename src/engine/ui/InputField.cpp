/*
 * Edits a UTF-8 string for a text field and keeps its label, placeholder and listeners in step.
 * Typed text and editing keys are worked into a copy of text_, which goes through Assign, the one
 * place that stores it, refreshes the label and raises onValueChanged. Typed and set text both
 * pass Accepts, one code point at a time. The caret is a byte offset inside, turned into code
 * points for callers. Focus and the EventSystem's selection change together, and focused_ is
 * written first so that a callback from the selection finds the work already done.
 */
#include "engine/ui/InputField.h"

#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"

namespace engine {

namespace {

// Steps back over UTF-8 continuation bytes (binary 10xxxxxx) to the byte that starts the code
// point. In "aé", stored as 61 C3 A9, offset 3 gives 1, so é goes as a whole.
size_t PreviousCodePoint(const std::string& s, size_t at) {
    if (at == 0) return 0;
    size_t p = at - 1;
    while (p > 0 && (static_cast<uint8_t>(s[p]) & 0xC0) == 0x80) --p;
    return p;
}

// Decode moves p past the code point it reads. The result at the end is the size itself, so
// stepping right there stays put.
size_t NextCodePoint(const std::string& s, size_t at) {
    if (at >= s.size()) return s.size();
    size_t p = at;
    utf8::Decode(s, p);
    return p;
}

// ASCII digits alone; digits of other scripts are refused in number fields.
bool IsDigit(uint32_t cp) {
    return cp >= '0' && cp <= '9';
}

}  // namespace

InputField::~InputField() = default;

// The rules depend on what is already there, so callers must pass the text as edited so far, not
// the text before the edit began.
bool InputField::Accepts(const std::string& current, size_t at, uint32_t cp) const {
    // Drops control characters such as tab; a line break goes on to the line type check.
    if (cp < 0x20 && cp != '\n') return false;
    if (cp == '\n' && lineType == LineType::SingleLine) return false;
    // Counted in code points: with a limit of 3, "añb" is full although it takes 4 bytes.
    if (characterLimit > 0 && utf8::Length(current) >= static_cast<size_t>(characterLimit)) return false;
    switch (contentType) {
        case ContentType::Standard:
            return true;
        case ContentType::Alphanumeric:
            return IsDigit(cp) || (cp >= 'a' && cp <= 'z') || (cp >= 'A' && cp <= 'Z');
        case ContentType::IntegerNumber:
        case ContentType::DecimalNumber: {
            const bool startsWithMinus = !current.empty() && current[0] == '-';
            // Nothing may go in front of the sign.
            if (startsWithMinus && at == 0) return false;
            if (IsDigit(cp)) return true;
            // With "12" and the caret at the start this gives "-12"; a second sign or one further
            // in is refused.
            if (cp == '-') return at == 0 && !startsWithMinus;
            if (cp == '.' && contentType == ContentType::DecimalNumber) {
                // The point may stand anywhere after the sign, so unfinished entries such as "-."
                // are possible while typing.
                return current.find('.') == std::string::npos;
            }
            return false;
        }
    }
    return false;
}

// Replays the value as if typed at the end of an empty field, dropping what is refused and going
// on. For IntegerNumber "1-2a3" becomes "123", and with a limit of 2 it becomes "12".
std::string InputField::Filter(std::string_view value) const {
    std::string out;
    for (size_t pos = 0; pos < value.size();) {
        const uint32_t cp = utf8::Decode(value, pos);
        if (Accepts(out, out.size(), cp)) utf8::Append(out, cp);
    }
    return out;
}

void InputField::Assign(std::string value, bool notify) {
    // Equal text raises no event, which also stops a listener that sets the same text again from
    // looping.
    if (value == text_) return;
    text_ = std::move(value);
    if (caret_ > text_.size()) caret_ = text_.size();
    // Comes before the event, so listeners find the label already showing the new text.
    UpdateLabel();
    if (notify) onValueChanged.Invoke(text_);
}

void InputField::SetText(std::string_view value) {
    Assign(Filter(value), true);
}
void InputField::SetTextWithoutNotify(std::string_view value) {
    Assign(Filter(value), false);
}

// Counts the code points before the caret: in "aéb", byte offset 3 is position 2.
int InputField::caretPosition() const {
    return static_cast<int>(utf8::Length(std::string_view(text_).substr(0, caret_)));
}

// Walks from the start, so a negative position ends at 0 and one past the text ends at its end.
void InputField::SetCaretPosition(int codePoints) {
    size_t p = 0;
    for (int i = 0; i < codePoints && p < text_.size(); ++i) p = NextCodePoint(text_, p);
    caret_ = p;
}

void InputField::UpdateLabel() {
    if (Text* label = textComponent.Get()) label->text = text_;
    if (Graphic* g = placeholder.Get()) g->SetEnabled(text_.empty());
}

void InputField::Awake() {
    Selectable::Awake();
    // Assign skips equal text, so without this an empty field would not bring its placeholder in
    // line.
    UpdateLabel();
}

void InputField::OnDisable() {
    // Silently: disabling also happens while scenes and the engine are torn down, when the
    // listeners may be gone already.
    if (focused_) {
        // Cleared before the deselection: should that call OnDeselect, DeactivateInputField
        // returns at once and onEndEdit stays silent.
        focused_ = false;
        if (Engine* e = Engine::CurrentOrNull()) {
            if (auto* events = e->findSystem<EventSystem>();
                events && events->currentSelectedGameObject() == &gameObject()) {
                events->SetSelectedGameObject(nullptr);
            }
        }
    }
    Selectable::OnDisable();
}

void InputField::ActivateInputField() {
    if (focused_ || !isActiveAndEnabled() || !IsInteractable()) return;
    // Set before selecting, so an OnSelect coming back from the EventSystem stops at the guard
    // above.
    focused_ = true;
    // What Escape goes back to.
    originalText_ = text_;
    caret_ = text_.size();
    EventSystem::current().SetSelectedGameObject(&gameObject());
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before the event and the deselection, so coming back in through OnDeselect does not
    // raise onEndEdit twice.
    focused_ = false;
    onEndEdit.Invoke(text_);
    if (Engine* e = Engine::CurrentOrNull()) {
        if (auto* events = e->findSystem<EventSystem>();
            events && events->currentSelectedGameObject() == &gameObject()) {
            // Reached only while this object is still selected; a selection that a listener or a
            // press has moved elsewhere is kept.
            events->SetSelectedGameObject(nullptr);
        }
    }
}

void InputField::OnSelect() {
    ActivateInputField();
}
void InputField::OnDeselect() {
    DeactivateInputField();
}

void InputField::ProcessText(std::string_view utf8Text) {
    if (!focused_ || !IsInteractable()) return;
    // Working on a copy makes a pasted run of characters one change with one onValueChanged.
    std::string edited = text_;
    size_t caret = caret_;
    bool submit = false;
    for (size_t pos = 0; pos < utf8Text.size();) {
        uint32_t cp = utf8::Decode(utf8Text, pos);
        if (cp == '\r') cp = '\n';
        if (cp == '\n' && lineType == LineType::SingleLine) {
            submit = true;
            // The rest is dropped: "ab\ncd" inserts "ab" and ends the edit.
            break;
        }
        if (!Accepts(edited, caret, cp)) continue;
        std::string encoded;
        utf8::Append(encoded, cp);
        edited.insert(caret, encoded);
        caret += encoded.size();
    }
    // Set ahead of Assign so that listeners see the caret behind the inserted text.
    caret_ = caret;
    Assign(std::move(edited), true);
    caret_ = caret;
    // Last, so onEndEdit carries the text with this input in it.
    if (submit) DeactivateInputField();
}

void InputField::ProcessKey(Key key) {
    if (!focused_ || !IsInteractable()) return;
    switch (key) {
        case Key::Backspace:
            if (caret_ > 0) {
                const size_t from = PreviousCodePoint(text_, caret_);
                std::string edited = text_;
                edited.erase(from, caret_ - from);
                // Moved before Assign, whose listeners may ask for the caret.
                caret_ = from;
                Assign(std::move(edited), true);
            }
            break;
        case Key::Delete:
            if (caret_ < text_.size()) {
                std::string edited = text_;
                edited.erase(caret_, NextCodePoint(text_, caret_) - caret_);
                Assign(std::move(edited), true);
            }
            break;
        case Key::LeftArrow:
            caret_ = PreviousCodePoint(text_, caret_);
            break;
        case Key::RightArrow:
            caret_ = NextCodePoint(text_, caret_);
            break;
        case Key::Home:
            caret_ = 0;
            break;
        case Key::End:
            caret_ = text_.size();
            break;
        case Key::Return:
        case Key::KeypadEnter:
            if (lineType == LineType::SingleLine) {
                DeactivateInputField();
            } else {
                ProcessText("\n");
            }
            break;
        case Key::Escape:
            // Listeners hear of the restored text through onValueChanged first, then get it again
            // from onEndEdit.
            Assign(originalText_, true);
            caret_ = text_.size();
            DeactivateInputField();
            break;
        default:
            break;
    }
}

}  // namespace engine
