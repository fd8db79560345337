/*
 * Names the tutorials and converts them to and from text through one constexpr table that ToString
 * and both parsers share.
 */
#pragma once

#include <optional>
#include <string_view>

#include "engine/core/EnumNames.h"

namespace game {

enum class TutorialType : int {
    // Stands for no tutorial; TutorialViewBase writes it to the progress when a tutorial finishes.
    None = -1,
    Main = 0,
    LevelUpBooster = 1,
    SpeedBooster = 2,
};

// A new enumerator needs its pair here too, or the table has no name for it.
inline constexpr auto kTutorialTypeNames = engine::MakeEnumNames(
    std::pair{TutorialType::None, "None"},
    std::pair{TutorialType::Main, "Main"},
    std::pair{TutorialType::LevelUpBooster, "LevelUpBooster"},
    std::pair{TutorialType::SpeedBooster, "SpeedBooster"});

inline std::string_view ToString(TutorialType value) { return kTutorialTypeNames.Name(value); }
inline std::optional<TutorialType> ParseTutorialType(std::string_view name) { return kTutorialTypeNames.Parse(name); }
// The form template readers look up.
inline bool Parse(std::string_view name, TutorialType& out) { return kTutorialTypeNames.ParseInto(name, out); }

}  // namespace game
