/*
 * Names the places on screen that tutorial steps refer to, and converts those names to and from
 * text. Steps pass a value, and the popup searches the scene for a marker carrying the same one,
 * so the enumeration links tutorial code to marked objects without direct references.
 */
#pragma once

#include <string_view>

#include "engine/core/EnumNames.h"

namespace game {

// The role of a marked object that a tutorial popup or its pointer can be placed at.
enum class TutoriableObjectType : int {
    // Lies outside the markers' range of 0 to 13. As a pointer target it means that no hand is
    // shown.
    None = -1,
    ScreenCenter = 0,
    ScreenBottom = 1,
    AimTarget = 2,
    Goals = 3,
    BoosterSpeedUp = 4,
    MoveAttention = 5,
    // The speed booster's step takes BoosterSpeedUp for its text and this one for the click, so
    // the two can sit at different spots.
    BoosterSpeedUpClick = 6,
    LevelUpBooster = 7,
    LevelUpBoosterClick = 8,
    Booster3 = 9,
    BoosterClick3 = 10,
    ScreenTop = 11,
    ScreenCenterABitHigher = 12,
    ScreenCenterABitRighter = 13,
};

// Kept in step with the enumeration by hand: a new value needs its pair here to have a name.
inline constexpr auto kTutoriableObjectTypeNames = engine::MakeEnumNames(
    std::pair{TutoriableObjectType::None, "None"},
    std::pair{TutoriableObjectType::ScreenCenter, "ScreenCenter"},
    std::pair{TutoriableObjectType::ScreenBottom, "ScreenBottom"},
    std::pair{TutoriableObjectType::AimTarget, "AimTarget"},
    std::pair{TutoriableObjectType::Goals, "Goals"},
    std::pair{TutoriableObjectType::BoosterSpeedUp, "BoosterSpeedUp"},
    std::pair{TutoriableObjectType::MoveAttention, "MoveAttention"},
    std::pair{TutoriableObjectType::BoosterSpeedUpClick, "BoosterSpeedUpClick"},
    std::pair{TutoriableObjectType::LevelUpBooster, "LevelUpBooster"},
    std::pair{TutoriableObjectType::LevelUpBoosterClick, "LevelUpBoosterClick"},
    std::pair{TutoriableObjectType::Booster3, "Booster3"},
    std::pair{TutoriableObjectType::BoosterClick3, "BoosterClick3"},
    std::pair{TutoriableObjectType::ScreenTop, "ScreenTop"},
    std::pair{TutoriableObjectType::ScreenCenterABitHigher, "ScreenCenterABitHigher"},
    std::pair{TutoriableObjectType::ScreenCenterABitRighter, "ScreenCenterABitRighter"});

inline std::string_view ToString(TutoriableObjectType value) { return kTutoriableObjectTypeNames.Name(value); }
inline bool Parse(std::string_view name, TutoriableObjectType& out) {
    return kTutoriableObjectTypeNames.ParseInto(name, out);
}

}  // namespace game
