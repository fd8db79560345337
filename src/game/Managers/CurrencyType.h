/*
 * Lists the currencies and maps them to and from text through one name table; the save keys its
 * balances by these names, so renaming "Soft" would orphan a balance stored under it.
 */
#pragma once

#include <optional>
#include <string_view>

#include "engine/core/EnumNames.h"

namespace game {

enum class CurrencyType : int {
    Soft = 0,
};

inline constexpr auto kCurrencyTypeNames = engine::MakeEnumNames(
    std::pair{CurrencyType::Soft, "Soft"});

inline std::string_view ToString(CurrencyType value) { return kCurrencyTypeNames.Name(value); }
inline std::optional<CurrencyType> ParseCurrencyType(std::string_view name) { return kCurrencyTypeNames.Parse(name); }
// The form template readers look up.
inline bool Parse(std::string_view name, CurrencyType& out) { return kCurrencyTypeNames.ParseInto(name, out); }

}  // namespace game
