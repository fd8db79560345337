#pragma once

#include <string>
#include <utility>
#include <vector>

namespace game {

// A building's required colours with how many parts of each, in the order the level description
// lists them (the colouring walks them in that order).
using ColorCounts = std::vector<std::pair<std::string, int>>;

}  // namespace game
