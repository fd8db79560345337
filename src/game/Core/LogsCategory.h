/*
 * Defines the log categories and converts them to and from their names. Both directions use one
 * table, so printed and parsed names cannot drift apart.
 */
#pragma once

#include <optional>
#include <string_view>

#include "engine/core/EnumNames.h"

namespace game {

// Categories of Debugger lines; the name is printed in each line.
enum class LogsCategory : int {
    Log = 0,
    LoadingProcess = 1,
    SavesManager = 2,
    Measurements = 3,
    SoundsManager = 4,
    Analytics = 5,
};

// A new category needs a pair here as well as an enumerator, or its name can be neither printed
// nor parsed.
inline constexpr auto kLogsCategoryNames = engine::MakeEnumNames(
    std::pair{LogsCategory::Log, "Log"},
    std::pair{LogsCategory::LoadingProcess, "LoadingProcess"},
    std::pair{LogsCategory::SavesManager, "SavesManager"},
    std::pair{LogsCategory::Measurements, "Measurements"},
    std::pair{LogsCategory::SoundsManager, "SoundsManager"},
    std::pair{LogsCategory::Analytics, "Analytics"});

inline std::string_view ToString(LogsCategory value) { return kLogsCategoryNames.Name(value); }
inline std::optional<LogsCategory> ParseLogsCategory(std::string_view name) { return kLogsCategoryNames.Parse(name); }
// An unknown name returns false and leaves `out` as it was, so a caller's default survives.
inline bool Parse(std::string_view name, LogsCategory& out) {
    auto v = kLogsCategoryNames.Parse(name);
    if (v) out = *v;
    return v.has_value();
}

}  // namespace game
