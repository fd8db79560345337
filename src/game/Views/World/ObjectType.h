#pragma once

#include <cstdint>

namespace game {

// The three kinds of placed object, in the order of the description's "type" words
// "building", "enemy", "decor".
enum class ObjectType : std::int32_t { Building = 0, Enemy = 1, Decor = 2 };

}  // namespace game
