#pragma once

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "game/Configs/ConfigReaderFwd.h"
#include "game/Levels/Ground.h"

namespace game {

// How a world looks and how far its ground reaches: the sun, the sky, the haze and the ground's
// size. Every member is optional in the catalogue; the defaults are the meadow's green afternoon.
struct WorldLook {
    glm::vec4 skyColor{0.34f, 0.60f, 0.92f, 1.0f};
    glm::vec4 ambientColor{0.55f, 0.58f, 0.68f, 1.0f};
    // The fog is the sky's horizon colour. It starts a little short of the top of the game camera's
    // view (about 45 units away), so the far field there hazes towards the sky, and it is full well
    // before the ground's edge, so the edge never shows.
    glm::vec4 fogColor{0.76f, 0.86f, 0.95f, 1.0f};
    float fogStart = 30.0f;
    float fogEnd = 130.0f;
    glm::vec4 sunColor{1.0f, 0.95f, 0.86f, 1.0f};
    float sunIntensity = 1.1f;
    // High and from the side, so that buildings throw shadows the player can read from above.
    glm::vec3 sunAngles{52.0f, -38.0f, 0.0f};
    // The ground is a square of this half side centred on the origin.
    float groundHalfExtent = kGroundHalfExtent;

    // Members "skyColor", "ambientColor", "fogColor" (hex or [r, g, b, a]), "fogStart", "fogEnd",
    // "sunColor", "sunIntensity", "sunAngles" ([x, y, z] degrees), "groundHalfExtent".
    static void Read(const ConfigReader& reader, WorldLook& out);
};

}  // namespace game
