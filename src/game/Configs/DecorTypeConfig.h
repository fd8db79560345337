#pragma once

#include <string>
#include <vector>
#include "game/Configs/ConfigReaderFwd.h"

namespace game {

// One sub-type's templates: resource paths of decor templates, each carrying a DecorView.
struct DecorTypeConfig {
    std::string SubTypeID;
    std::vector<std::string> prefabs;

    static void Read(const ConfigReader& reader, DecorTypeConfig& out);
};

}  // namespace game
