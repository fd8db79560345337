/*
 * Identifies the booster kinds and converts them to and from their names. All conversions go
 * through one table, so a new kind needs both an enumerator and a pair there.
 */
#pragma once

#include <optional>
#include <string_view>

#include "engine/core/EnumNames.h"

namespace game {

// SpeedBooster is also the type of a default-constructed BoosterConfig::Booster, and so of an
// unmatched lookup.
enum class BoosterType : int {
    SpeedBooster = 0,
    LevelUpBooster = 1,
    FreezingBooster = 2,
    CompassBooster = 3,
};

inline constexpr auto kBoosterTypeNames = engine::MakeEnumNames(
    std::pair{BoosterType::SpeedBooster, "SpeedBooster"},
    std::pair{BoosterType::LevelUpBooster, "LevelUpBooster"},
    std::pair{BoosterType::FreezingBooster, "FreezingBooster"},
    std::pair{BoosterType::CompassBooster, "CompassBooster"});

inline std::string_view ToString(BoosterType value) { return kBoosterTypeNames.Name(value); }
inline std::optional<BoosterType> ParseBoosterType(std::string_view name) { return kBoosterTypeNames.Parse(name); }
// The form template readers look up.
inline bool Parse(std::string_view name, BoosterType& out) { return kBoosterTypeNames.ParseInto(name, out); }

}  // namespace game
