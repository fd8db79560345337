#pragma once

#include <string>

#include <glm/vec3.hpp>

namespace game {

// One marker waiting in the HUD's launch queue.
struct FlyingGoalData {
    // A colour identifier, or "Enemy".
    std::string Id;
    // World position the marker starts from.
    glm::vec3 origin{0.0f};
};

}  // namespace game
