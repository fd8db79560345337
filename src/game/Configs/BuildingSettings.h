#pragma once

namespace game {

class ConfigReader;

struct BuildingSettings {
    int BuildingLevel = 0;

    static void Read(const ConfigReader& reader, BuildingSettings& out);
};

}  // namespace game
