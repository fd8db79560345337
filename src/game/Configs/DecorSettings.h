/*
 * Holds a decor's sub-type name and declares how it is read from configuration.
 */
#pragma once

#include <string>
#include "game/Configs/ConfigReaderFwd.h"

namespace game {

struct DecorSettings {
    std::string SubType;

    static void Read(const ConfigReader& reader, DecorSettings& out);
};

}  // namespace game
