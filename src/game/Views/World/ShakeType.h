/*
 * Lists the kinds of shake and converts them to and from text through one shared name table.
 */
#pragma once

#include <optional>
#include <string_view>

#include "engine/core/EnumNames.h"

namespace game {

enum class ShakeType : int {
    Example = 0,
    BombExplode = 1,
};

inline constexpr auto kShakeTypeNames = engine::MakeEnumNames(
    std::pair{ShakeType::Example, "Example"},
    std::pair{ShakeType::BombExplode, "BombExplode"});

inline std::string_view ToString(ShakeType value) { return kShakeTypeNames.Name(value); }
// Returns the value as an optional, where the Parse overload below fills an out parameter and
// returns a bool.
inline std::optional<ShakeType> ParseShakeType(std::string_view name) { return kShakeTypeNames.Parse(name); }
// The form template readers look up.
inline bool Parse(std::string_view name, ShakeType& out) { return kShakeTypeNames.ParseInto(name, out); }

}  // namespace game
