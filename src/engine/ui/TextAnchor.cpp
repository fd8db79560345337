/*
 * Converts text anchors to and from their names through one table indexed by the enum value.
 */
#include "engine/ui/TextAnchor.h"

#include <array>

namespace engine {

namespace {
// Must keep the order of the enum, since both lookups cast between index and value.
constexpr std::array<const char*, 9> kNames = {"UpperLeft",  "UpperCenter",  "UpperRight",
                                               "MiddleLeft", "MiddleCenter", "MiddleRight",
                                               "LowerLeft",  "LowerCenter",  "LowerRight"};
}

const char* ToString(TextAnchor a) {
    const auto i = static_cast<size_t>(a);
    // A negative value wraps to a huge index and also gives "Unknown".
    return i < kNames.size() ? kNames[i] : "Unknown";
}

bool TryParse(std::string_view name, TextAnchor& out) {
    for (size_t i = 0; i < kNames.size(); ++i) {
        if (name == kNames[i]) {
            out = static_cast<TextAnchor>(i);
            return true;
        }
    }
    return false;
}

}  // namespace engine
