#pragma once

#include <string_view>

#include "engine/core/EnumNames.h"

namespace game {

// What the pointing hand plays; the name is the trigger fired on its animator.
enum class TutorialPointerAnimation : int {
    None = 0,
    Move = 1,
    Click = 2,
    Release = 3,
};

inline constexpr auto kTutorialPointerAnimationNames = engine::MakeEnumNames(
    std::pair{TutorialPointerAnimation::None, "None"}, std::pair{TutorialPointerAnimation::Move, "Move"},
    std::pair{TutorialPointerAnimation::Click, "Click"}, std::pair{TutorialPointerAnimation::Release, "Release"});

inline std::string_view ToString(TutorialPointerAnimation value) { return kTutorialPointerAnimationNames.Name(value); }
inline bool Parse(std::string_view name, TutorialPointerAnimation& out) {
    return kTutorialPointerAnimationNames.ParseInto(name, out);
}

}  // namespace game
