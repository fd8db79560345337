#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Text;
}

namespace game {

struct DebugMemberTable;

// A value-returning action of the debugger, shown with what it returns; recomputed whenever a
// field of the console changes.
class DebugReturnMethodItem final : public engine::Component {
public:
    engine::Handle<engine::Text> fieldText;
    std::string methodName;

    void Init(const DebugMemberTable& members, const std::string& name);
    void Refresh();

private:
    const DebugMemberTable* members_ = nullptr;
};

}  // namespace game
