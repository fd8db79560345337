/*
 * Fills one building record from JSON, leaving it untouched when the value is no object.
 */
#include "game/Configs/BuildingSettings.h"

#include "game/Configs/ConfigReader.h"

namespace game {

void BuildingSettings::Read(const ConfigReader& reader, BuildingSettings& out) {
    if (!reader.ExpectObject()) return;
    reader.Read("BuildingLevel", out.BuildingLevel);
}

}  // namespace game
