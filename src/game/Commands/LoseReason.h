/*
 * Names why a level was lost and converts the reasons to and from text. ToString and both parsers
 * share one table, so a new reason needs an enumerator and a pair there.
 */
#pragma once

#include <optional>
#include <string_view>

#include "engine/core/EnumNames.h"

namespace game {

// EndTime is what the timer commands dispatch when the "Game" timer runs out.
enum class LoseReason : int {
    PlayerDied = 0,
    FailByCheat = 1,
    EndTime = 2,
};

inline constexpr auto kLoseReasonNames = engine::MakeEnumNames(
    std::pair{LoseReason::PlayerDied, "PlayerDied"},
    std::pair{LoseReason::FailByCheat, "FailByCheat"},
    std::pair{LoseReason::EndTime, "EndTime"});

inline std::string_view ToString(LoseReason value) { return kLoseReasonNames.Name(value); }
inline std::optional<LoseReason> ParseLoseReason(std::string_view name) { return kLoseReasonNames.Parse(name); }
// The form template readers look up.
inline bool Parse(std::string_view name, LoseReason& out) { return kLoseReasonNames.ParseInto(name, out); }

}  // namespace game
