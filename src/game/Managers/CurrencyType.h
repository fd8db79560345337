#pragma once

#include <optional>
#include <string_view>

#include "game/Core/EnumNames.h"

namespace game {

enum class CurrencyType : int {
    Soft = 0,
};

inline constexpr auto kCurrencyTypeNames = MakeEnumNames(
    std::pair{CurrencyType::Soft, "Soft"});

inline std::string_view ToString(CurrencyType value) { return kCurrencyTypeNames.Name(value); }
inline std::optional<CurrencyType> ParseCurrencyType(std::string_view name) { return kCurrencyTypeNames.Parse(name); }
// The form template readers look up.
inline bool Parse(std::string_view name, CurrencyType& out) { return kCurrencyTypeNames.ParseInto(name, out); }

}  // namespace game
