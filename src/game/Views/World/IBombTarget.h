#pragma once

#include <glm/vec3.hpp>

namespace game {

// Anything a blast can damage: buildings, decor, their parts and ground units. The bomb calls
// TakeDamage on every target component it finds in its blast.
class IBombTarget {
public:
    virtual ~IBombTarget() = default;
    virtual void TakeDamage(int bombLevel, const glm::vec3& bombPosition) = 0;
};

}  // namespace game
