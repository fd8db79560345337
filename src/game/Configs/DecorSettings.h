#pragma once

#include <string>

namespace game {

class ConfigReader;

struct DecorSettings {
    std::string SubType;

    static void Read(const ConfigReader& reader, DecorSettings& out);
};

}  // namespace game
