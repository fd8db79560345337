#pragma once

#include <string>

#include <glm/vec4.hpp>

namespace game {

class EnumExtentions {
public:
    // "#RRGGBB": each channel (expected in 0..1) times 255, rounded half to even; alpha ignored.
    static std::string ToHex(const glm::vec4& color);
};

}  // namespace game
