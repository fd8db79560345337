/*
 * Names the upgrades a button can offer and converts them to and from text through one shared
 * table.
 */
#pragma once

#include <optional>
#include <string_view>

#include "engine/core/EnumNames.h"

namespace game {

// A new value also needs a pair in the name table below and a case in the Counter switch of
// UpgradeButton.cpp, where an unhandled type raises nothing.
enum class UpgradeType : int {
    ReloadTime = 0,
    Range = 1,
    AmountOfBombs = 2,
    FlySpeed = 3,
};

inline constexpr auto kUpgradeTypeNames = engine::MakeEnumNames(
    std::pair{UpgradeType::ReloadTime, "ReloadTime"},
    std::pair{UpgradeType::Range, "Range"},
    std::pair{UpgradeType::AmountOfBombs, "AmountOfBombs"},
    std::pair{UpgradeType::FlySpeed, "FlySpeed"});

inline std::string_view ToString(UpgradeType value) { return kUpgradeTypeNames.Name(value); }
inline std::optional<UpgradeType> ParseUpgradeType(std::string_view name) { return kUpgradeTypeNames.Parse(name); }
// The form template readers look up.
inline bool Parse(std::string_view name, UpgradeType& out) { return kUpgradeTypeNames.ParseInto(name, out); }

}  // namespace game
