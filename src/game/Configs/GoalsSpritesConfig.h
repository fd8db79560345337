#pragma once

#include <string>
#include <vector>

#include "game/Configs/GoalType.h"
#include "game/Configs/ConfigReaderFwd.h"

namespace game {

// Which icon the goals panel shows for a goal (assets/config/GoalsSpritesConfig.json). Icons are
// image paths under assets/, resolved by the UI; "" means no icon.
class GoalsSpritesConfig {
public:
    struct GoalColorSprite {
        std::string ColorID;
        std::string Sprite;
    };

    std::vector<GoalColorSprite> goalsColorsSprites;
    // Indexed by enemy level.
    std::vector<std::string> killUnitsSprites;
    std::string destroyBuildingsSprite;

    // Colour goals: the first entry with that colour id, "" if none. Kill-unit goals:
    // killUnitsSprites[level]; a level outside the list is a configuration error, logged, and gives "".
    // Any other goal type gives "".
    std::string GetIcon(GoalType goalType, const std::string& colorID, int level) const;

    static void Read(const ConfigReader& reader, GoalsSpritesConfig& out);
};

}  // namespace game
