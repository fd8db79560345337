/*
 * Writes a name and its value into one label, as "name : value".
 */
#include "game/DebugConsole/DebugPropertyItem.h"

#include "engine/ui/Text.h"

namespace game {

void DebugPropertyItem::Init(const std::string& name, const std::string& value) {
    if (auto* t = text.Get()) t->text = name + " : " + value;
}

}  // namespace game
