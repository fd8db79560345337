/*
 * Runs a value-returning action by name and shows its result; each Refresh runs the action again,
 * side effects included.
 */
#include "game/DebugConsole/DebugReturnMethodItem.h"

#include "engine/ui/Text.h"
#include "game/DebugConsole/DebugMembers.h"

namespace game {

void DebugReturnMethodItem::Init(const DebugMemberTable& members, const std::string& name) {
    members_ = &members;
    methodName = name;
    Refresh();
}

void DebugReturnMethodItem::Refresh() {
    if (!members_) return;
    const DebugReturnMethodMember* method = members_->FindReturnMethod(methodName);
    // An unknown name or an empty invoke shows as the name with nothing after the colon.
    std::string value = method && method->invoke ? method->invoke() : std::string();
    if (auto* t = fieldText.Get()) t->text = methodName + " : " + value;
}

}  // namespace game
