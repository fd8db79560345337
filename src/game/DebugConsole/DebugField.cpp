/*
 * Lets an integer of the debugger be edited as text or stepped by one. Init binds the item to a
 * named entry of a member table and hooks up the controls. Typed text passes through ParseOrZero
 * and a step through a range check, and both end in Apply, which updates the display, the table's
 * field and the listeners in that order.
 */
#include "game/DebugConsole/DebugField.h"

#include <charconv>
#include <limits>

#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/DebugConsole/DebugMembers.h"

namespace game {

// Examples: " +7 " gives 7, "12abc" gives 0 because parsing stops before the end, and "+-5" gives
// 0 because the plus is left in place for from_chars to reject.
int32_t DebugField::ParseOrZero(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    // from_chars takes a minus sign but not a plus.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
    int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return 0;
    return value;
}

// The table is kept by pointer, so it must outlive this item. Call once: each call adds the button
// listeners again.
void DebugField::Init(const DebugMemberTable& members, const std::string& name, const std::string& afterChange) {
    members_ = &members;
    fieldName = name;
    methodName = afterChange;
    const DebugFieldMember* field = members.FindField(name);
    currentValue = field && field->get ? field->get() : 0;
    if (auto* text = fieldText.Get()) text->text = name;
    if (auto* input = inputField.Get()) input->onEndEdit.AddListener(this, &DebugField::OnEndEdit);
    if (auto* b = nextButton.Get()) b->onClick.AddListener([this] { Step(1); });
    if (auto* b = previousButton.Get()) b->onClick.AddListener([this] { Step(-1); });
    Show();
}

void DebugField::OnEndEdit(const std::string& text) { Apply(ParseOrZero(text)); }

void DebugField::Step(int delta) {
    // Widened to 64 bits so the sum can't overflow: 2147483647 + 1 becomes 2147483648, fails the
    // check, and nothing is applied or raised.
    const int64_t next = static_cast<int64_t>(currentValue) + delta;
    if (next > std::numeric_limits<int32_t>::max() || next < std::numeric_limits<int32_t>::min()) return;
    Apply(static_cast<int32_t>(next));
}

void DebugField::Apply(int32_t value) {
    currentValue = value;
    Show();
    if (members_) {
        if (const DebugFieldMember* field = members_->FindField(fieldName); field && field->set) field->set(value);
    }
    // Raised after the setter has run, so listeners that read the field back see the new value.
    OnValueChanged.Invoke();
    if (members_ && !methodName.empty()) members_->Call(methodName);
}

void DebugField::Show() {
    if (auto* input = inputField.Get()) input->SetTextWithoutNotify(std::to_string(currentValue));
}

void DebugField::OnDestroy() {
    if (auto* input = inputField.Get()) input->onEndEdit.RemoveListener(this, &DebugField::OnEndEdit);
    if (auto* b = nextButton.Get()) b->onClick.RemoveAllListeners();
    if (auto* b = previousButton.Get()) b->onClick.RemoveAllListeners();
}

}  // namespace game
