/*
 * Lists the sound effects and converts them to and from their names through a single table, so a
 * new value needs an entry there too.
 */
#pragma once

#include <optional>
#include <string_view>

#include "engine/core/EnumNames.h"

namespace game {

enum class SoundType : int {
    Click = 0,
    Win = 1,
    Lose = 2,
};

inline constexpr auto kSoundTypeNames = engine::MakeEnumNames(
    std::pair{SoundType::Click, "Click"},
    std::pair{SoundType::Win, "Win"},
    std::pair{SoundType::Lose, "Lose"});

inline std::string_view ToString(SoundType value) { return kSoundTypeNames.Name(value); }
// An unknown name returns false and leaves out unchanged.
inline bool Parse(std::string_view name, SoundType& out) {
    auto v = kSoundTypeNames.Parse(name);
    if (v) out = *v;
    return v.has_value();
}

}  // namespace game
