#pragma once

#include <string>

#include <glm/vec4.hpp>

namespace game {

class ConfigReader;

// One palette entry: the colour id used by level descriptions, goals, parts and goal icons.
struct ObjectColor {
    std::string ID;
    glm::vec4 Color{1.0f, 1.0f, 1.0f, 1.0f};

    // Members "ID" and "Color" ([r, g, b(, a)] in 0..1 or "#RRGGBB").
    static void Read(const ConfigReader& reader, ObjectColor& out);
};

}  // namespace game
