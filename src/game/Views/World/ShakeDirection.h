/*
 * Lists the ways a shake can move and converts them to and from text; both directions read one
 * name table, so they agree.
 */
#pragma once

#include <string_view>

#include "engine/core/EnumNames.h"

namespace game {

enum class ShakeDirection : int {
    Vertical = 0,
    Horizontal = 1,
    BothAxes = 2,
    // The tween library's random position shake.
    Old = 3,
};

// A new enumerator needs a pair here as well, since ToString and Parse know only these entries.
inline constexpr auto kShakeDirectionNames = engine::MakeEnumNames(
    std::pair{ShakeDirection::Vertical, "Vertical"}, std::pair{ShakeDirection::Horizontal, "Horizontal"},
    std::pair{ShakeDirection::BothAxes, "BothAxes"}, std::pair{ShakeDirection::Old, "Old"});

inline std::string_view ToString(ShakeDirection value) {
    return kShakeDirectionNames.Name(value);
}
inline bool Parse(std::string_view name, ShakeDirection& out) {
    return kShakeDirectionNames.ParseInto(name, out);
}

}  // namespace game
