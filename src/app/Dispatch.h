#pragma once

#include <string>
#include <vector>

namespace app {

// The executable's command line (without the program name) to the game or a sub-command; the
// process exit code. Bad usage prints the reason and the usage text and gives 2.
int Dispatch(const std::vector<std::string>& args);

}  // namespace app
