#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "game/Configs/GoalType.h"
#include "game/Configs/ConfigReaderFwd.h"

namespace game {

// One goal of a level: destroy parts (of any colour or of one colour) or kill units of a level.
struct LevelGoal {
    GoalType Type = GoalType::DestroyBuildings;
    // Enemy level for KillUnit; also the index of the goal's icon among the kill-unit icons.
    int Level = 0;
    // Colour id for DestroyBuildingPartsColor.
    std::string Color;
    int Count = 0;

    bool IsColorable() const { return Type == GoalType::DestroyBuildingPartsColor; }
    bool IsLeveable() const { return static_cast<unsigned>(Type) < 2u; }

    // {"type": <number>, "count", "level", "color"} in that order.
    nlohmann::ordered_json ToJObject() const;

    // Members "type" (name or number), "count", "level", "color".
    static void Read(const ConfigReader& reader, LevelGoal& out);
};

}  // namespace game
