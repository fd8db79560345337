#pragma once

#include <optional>
#include <string_view>

#include "engine/core/EnumNames.h"

namespace game {

// Undefined means no music is playing. Theme is the loop under the whole game.
enum class MusicType : int {
    Theme = 0,
    Undefined = 999,
};

inline constexpr auto kMusicTypeNames = engine::MakeEnumNames(std::pair{MusicType::Theme, "Theme"},
                                                              std::pair{MusicType::Undefined, "Undefined"});

inline std::string_view ToString(MusicType value) { return kMusicTypeNames.Name(value); }
inline bool Parse(std::string_view name, MusicType& out) {
    auto v = kMusicTypeNames.Parse(name);
    if (v) out = *v;
    return v.has_value();
}

}  // namespace game
