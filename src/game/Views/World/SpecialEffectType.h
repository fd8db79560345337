/*
 * Lists the effect types that serve as lookup keys for effects, and ties each to its text name
 * through a table both conversions share.
 */
#pragma once

#include <string_view>

#include "engine/core/EnumNames.h"

namespace game {

enum class SpecialEffectType : int {
    Default = 0,
};

inline constexpr auto kSpecialEffectTypeNames =
    engine::MakeEnumNames(std::pair{SpecialEffectType::Default, "Default"});

inline std::string_view ToString(SpecialEffectType value) {
    return kSpecialEffectTypeNames.Name(value);
}
inline bool Parse(std::string_view name, SpecialEffectType& out) {
    return kSpecialEffectTypeNames.ParseInto(name, out);
}

}  // namespace game
