#pragma once

#include <string>

#include <glm/vec4.hpp>
#include "game/Configs/ConfigReaderFwd.h"

namespace game {

// One palette entry: the colour id used by level descriptions, goals, parts and goal icons.
struct ObjectColor {
    std::string ID;
    glm::vec4 Color{1.0f, 1.0f, 1.0f, 1.0f};

    // Members "ID" and "Color" ([r, g, b(, a)] in 0..1 or "#RRGGBB").
    static void Read(const ConfigReader& reader, ObjectColor& out);
};

}  // namespace game
