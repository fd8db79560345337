/*
 * Defines the enemy types and a single compile-time table of their names, which printing and
 * parsing both use.
 */
#pragma once

#include <optional>
#include <string_view>

#include "engine/core/EnumNames.h"

namespace game {

enum class EnemyType : int {
    Basic = 0,
    Fast = 1,
    Armored = 2,
};

// A new enumerator needs its pair here too, since ToString, ParseEnemyType and Parse all work from
// this table.
inline constexpr auto kEnemyTypeNames = engine::MakeEnumNames(
    std::pair{EnemyType::Basic, "Basic"},
    std::pair{EnemyType::Fast, "Fast"},
    std::pair{EnemyType::Armored, "Armored"});

inline std::string_view ToString(EnemyType value) { return kEnemyTypeNames.Name(value); }
inline std::optional<EnemyType> ParseEnemyType(std::string_view name) { return kEnemyTypeNames.Parse(name); }
// The form template readers look up.
inline bool Parse(std::string_view name, EnemyType& out) { return kEnemyTypeNames.ParseInto(name, out); }

}  // namespace game
