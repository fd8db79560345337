/*
 * Picks the icon path for a goal and reads the icon lists it picks from. Colour goals search by
 * colour id, kill-unit goals index by enemy level, and building goals share one icon.
 */
#include "game/Configs/GoalsSpritesConfig.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "game/Configs/ConfigReader.h"

namespace game {

std::string GoalsSpritesConfig::GetIcon(GoalType goalType, const std::string& colorID, int level) const {
    switch (goalType) {
        case GoalType::DestroyBuildingPartsColor:
            // A colour without an entry gives "" silently, unlike a kill-unit level without an
            // icon, which is logged.
            for (const auto& entry : goalsColorsSprites) {
                if (entry.ColorID == colorID) return entry.Sprite;
            }
            return {};
        case GoalType::KillUnit:
            // The sign is tested before the cast to size_t below, where -1 would turn into a huge
            // index.
            if (level < 0 || level >= static_cast<int>(killUnitsSprites.size())) {
                engine::Log::Error(fmt::format(
                    "GoalsSpritesConfig: no kill-unit icon for enemy level {} (killUnitsSprites has {} entries); "
                    "add one for every enemy level used in a goal",
                    level, killUnitsSprites.size()));
                return {};
            }
            return killUnitsSprites[static_cast<size_t>(level)];
        case GoalType::DestroyBuildings:
            return destroyBuildingsSprite;
    }
    // Reached only by a value that matches no enumerator, since every case above returns.
    return {};
}

void GoalsSpritesConfig::Read(const ConfigReader& reader, GoalsSpritesConfig& out) {
    if (!reader.ExpectObject()) return;
    reader.ReadList("goalsColorsSprites", out.goalsColorsSprites, [](const ConfigReader& e, GoalColorSprite& s) {
        if (!e.ExpectObject()) return;
        e.Read("ColorID", s.ColorID);
        e.Read("Sprite", s.Sprite);
    });
    reader.Read("killUnitsSprites", out.killUnitsSprites);
    reader.Read("destroyBuildingsSprite", out.destroyBuildingsSprite);
}

}  // namespace game
