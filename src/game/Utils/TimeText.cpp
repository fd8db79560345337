/*
 * Formats seconds as text; minutes never roll over into hours, so 3605 gives 60:05.
 */
#include "game/Utils/TimeText.h"

#include <fmt/format.h>

namespace game {

std::string MinutesSeconds(int seconds) { return fmt::format("{}:{:02}", seconds / 60, seconds % 60); }

}  // namespace game
