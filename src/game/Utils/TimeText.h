#pragma once

#include <string>

namespace game {

// Whole seconds as the clocks of the game show them: minutes, then two-digit seconds ("1:35").
std::string MinutesSeconds(int seconds);

}  // namespace game
