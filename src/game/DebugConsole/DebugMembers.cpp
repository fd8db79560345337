/*
 * Looks up and runs the members an object has listed for the console. The four Find methods share
 * one linear search by name, and Call builds on two of them.
 */
#include "game/DebugConsole/DebugMembers.h"

#include <algorithm>

namespace game {

namespace {
// Returns the first match, so a later duplicate name is unreachable. The pointer aims into the
// vector and is invalid once the vector reallocates.
template <class Member>
const Member* FindByName(const std::vector<Member>& members, std::string_view name) {
    auto it = std::find_if(members.begin(), members.end(), [&](const Member& m) { return m.name == name; });
    return it == members.end() ? nullptr : &*it;
}
}  // namespace

std::vector<std::string> DebugTags::Collect() const {
    std::vector<std::string> out;
    if (description) out.push_back(description->text);
    for (const auto& tag : multiple) out.push_back(tag.text);
    return out;
}

const DebugFieldMember* DebugMemberTable::FindField(std::string_view name) const { return FindByName(fields, name); }
const DebugPropertyMember* DebugMemberTable::FindProperty(std::string_view name) const {
    return FindByName(properties, name);
}
const DebugMethodMember* DebugMemberTable::FindMethod(std::string_view name) const { return FindByName(methods, name); }
const DebugReturnMethodMember* DebugMemberTable::FindReturnMethod(std::string_view name) const {
    return FindByName(returnMethods, name);
}

// Actions without a result are tried first and win a shared name. A returned value is dropped, and
// true means the name was found, even if its invoke is empty.
bool DebugMemberTable::Call(std::string_view name) const {
    if (const auto* method = FindMethod(name)) {
        if (method->invoke) method->invoke();
        return true;
    }
    if (const auto* method = FindReturnMethod(name)) {
        if (method->invoke) method->invoke();
        return true;
    }
    return false;
}

std::vector<std::string> DebugMemberTable::TaggedMethodNames() const {
    std::vector<std::string> out;
    for (const auto& method : methods) {
        if (!method.tags.Collect().empty()) out.push_back(method.name);
    }
    return out;
}

}  // namespace game
