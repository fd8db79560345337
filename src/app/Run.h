#pragma once

#include "app/Options.h"

namespace app {

// Plays the game until the window closes, the game quits, or the frame/second budget ends.
// Returns the process exit code.
int RunGame(const Options& options);
// `skystrike store ...`: inspect and edit the save store for testers and support.
int RunStoreCommand(const Options& options);

}  // namespace app
