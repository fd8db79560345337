#include "game/Utils/EnumExtentions.h"

#include <cmath>

#include <fmt/format.h>

namespace game {

namespace {

// The product stays a 32-bit float, as the colour is, before rounding (0.1 × 255 is 25.5 there).
int Channel(float value) { return static_cast<int>(std::nearbyint(value * 255.0f)); }

}  // namespace

std::string EnumExtentions::ToHex(const glm::vec4& color) {
    return fmt::format("#{:02X}{:02X}{:02X}", Channel(color.r), Channel(color.g), Channel(color.b));
}

}  // namespace game
