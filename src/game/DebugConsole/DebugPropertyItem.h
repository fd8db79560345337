#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Text;
}

namespace game {

// A readable value of the debugger, read once when its page opens.
class DebugPropertyItem final : public engine::Component {
public:
    engine::Handle<engine::Text> text;

    void Init(const std::string& name, const std::string& value);
};


}  // namespace game
