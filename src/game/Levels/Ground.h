#pragma once

namespace game {

// The ground is a square centred on the origin; the main scene builds it at this size and the
// level validator keeps every level's spawn and objects on it.
inline constexpr float kGroundHalfExtent = 200.0f;

}  // namespace game
