/*
 * Holds one building's level, 0 until Read finds another.
 */
#pragma once

#include "game/Configs/ConfigReaderFwd.h"

namespace game {

struct BuildingSettings {
    int BuildingLevel = 0;

    static void Read(const ConfigReader& reader, BuildingSettings& out);
};

}  // namespace game
