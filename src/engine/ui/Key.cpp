/*
 * Turns keys into names and back through a single table indexed by the key's enum value, so the
 * table must list the names in the enum's order.
 */
#include "engine/ui/Key.h"

#include <array>

namespace engine {

namespace {
constexpr std::array<const char*, 66> kNames = {
    "None",      "Backspace",  "Delete",  "Tab",       "Return", "KeypadEnter", "Escape", "Space",
    "LeftArrow", "RightArrow", "UpArrow", "DownArrow", "Home",   "End",         "A",      "B",
    "C",         "D",          "E",       "F",         "G",      "H",           "I",      "J",
    "K",         "L",          "M",       "N",         "O",      "P",           "Q",      "R",
    "S",         "T",          "U",       "V",         "W",      "X",           "Y",      "Z",
    "Alpha0",    "Alpha1",     "Alpha2",  "Alpha3",    "Alpha4", "Alpha5",      "Alpha6", "Alpha7",
    "Alpha8",    "Alpha9",     "LeftShift", "RightShift", "LeftControl", "RightControl", "F1", "F2",
    "F3",        "F4",         "F5",      "F6",        "F7",     "F8",          "F9",     "F10",
    "F11",       "F12"};
// Compares the count alone and relies on F12 being the last key; the order has to be kept by hand.
static_assert(static_cast<size_t>(Key::F12) + 1 == kNames.size(), "every key needs a name");
}  // namespace

const char* ToString(Key key) {
    const auto i = static_cast<size_t>(key);
    // A value outside the enum gives "Unknown", which TryParse does not accept back.
    return i < kNames.size() ? kNames[i] : "Unknown";
}

// Matches the whole name, case included: "A" is found at index 14 and gives Key::A, "a" fails.
bool TryParse(std::string_view name, Key& out) {
    for (size_t i = 0; i < kNames.size(); ++i) {
        if (name == kNames[i]) {
            out = static_cast<Key>(i);
            return true;
        }
    }
    return false;
}

}  // namespace engine
