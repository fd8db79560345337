#pragma once

#include <string>
#include <vector>

#include "game/Configs/DecorTypeConfig.h"
#include "game/Configs/ConfigReaderFwd.h"

namespace game {

// The decor templates of one world, by sub-type.
struct DecorConfig {
    std::string WorldID;
    std::vector<DecorTypeConfig> DecorsBySubType;

    static void Read(const ConfigReader& reader, DecorConfig& out);
};

}  // namespace game
