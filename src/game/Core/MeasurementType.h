/*
 * Defines the measurement kinds and converts them to and from text through one name table.
 */
#pragma once

#include <optional>
#include <string_view>

#include "engine/core/EnumNames.h"

namespace game {

enum class MeasurementType : int {
    Startup = 0,
};

inline constexpr auto kMeasurementTypeNames = engine::MakeEnumNames(std::pair{MeasurementType::Startup, "Startup"});

inline std::string_view ToString(MeasurementType value) { return kMeasurementTypeNames.Name(value); }
// An unknown name returns false and leaves `out` untouched, so the caller's default survives.
inline bool Parse(std::string_view name, MeasurementType& out) {
    auto v = kMeasurementTypeNames.Parse(name);
    if (v) out = *v;
    return v.has_value();
}

}  // namespace game
