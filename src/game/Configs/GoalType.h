/*
 * Defines the kinds of level goal and the single name table behind both printing and parsing them.
 */
#pragma once

#include <optional>
#include <string_view>

#include "engine/core/EnumNames.h"

namespace game {

// The numbers are part of the data: LevelGoal::ToJObject writes them as "type" and
// LevelGoal::IsLeveable compares them, so renumbering changes both.
enum class GoalType : int {
    DestroyBuildings = 0,
    KillUnit = 1,
    DestroyBuildingPartsColor = 2,
};

inline constexpr auto kGoalTypeNames = engine::MakeEnumNames(
    std::pair{GoalType::DestroyBuildings, "DestroyBuildings"},
    std::pair{GoalType::KillUnit, "KillUnit"},
    std::pair{GoalType::DestroyBuildingPartsColor, "DestroyBuildingPartsColor"});

inline std::string_view ToString(GoalType value) { return kGoalTypeNames.Name(value); }
inline std::optional<GoalType> ParseGoalType(std::string_view name) { return kGoalTypeNames.Parse(name); }
// The form template readers look up.
inline bool Parse(std::string_view name, GoalType& out) { return kGoalTypeNames.ParseInto(name, out); }

}  // namespace game
