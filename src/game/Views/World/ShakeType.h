#pragma once

#include <optional>
#include <string_view>

#include "game/Core/EnumNames.h"

namespace game {

enum class ShakeType : int {
    Example = 0,
    BombExplode = 1,
};

inline constexpr auto kShakeTypeNames = MakeEnumNames(
    std::pair{ShakeType::Example, "Example"},
    std::pair{ShakeType::BombExplode, "BombExplode"});

inline std::string_view ToString(ShakeType value) { return kShakeTypeNames.Name(value); }
inline std::optional<ShakeType> ParseShakeType(std::string_view name) { return kShakeTypeNames.Parse(name); }
// The form template readers look up: false (and `out` untouched) for an unknown name.
inline bool Parse(std::string_view name, ShakeType& out) {
    auto v = kShakeTypeNames.Parse(name);
    if (v) out = *v;
    return v.has_value();
}

}  // namespace game
