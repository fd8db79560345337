#pragma once

#include <functional>

#include "app/Options.h"

namespace engine {
class Engine;
}

namespace app {

// Points where a test (or a tool) looks into a run.
struct RunHooks {
    // The engine exists, the backends are set, no scene is loaded yet.
    std::function<void(engine::Engine&)> onStart;
    // After the last frame and the final save, before the engine goes.
    std::function<void(engine::Engine&)> onFinish;
};

// Plays the game until the window closes, the game quits, or the frame/second budget ends.
// Returns the process exit code: 0 a normal end, 1 a broken configuration or an output that
// cannot be written, 2 bad input (a refused replay file), 3 no window or GL context.
int RunGame(const Options& options, const RunHooks& hooks = {});
// `skystrike store ...`: inspect and edit the save store for testers and support.
int RunStoreCommand(const Options& options);
// `skystrike validate [FILE...]`: problems one a line on stdout; 0 none, 1 some, 2 a file or
// configuration that cannot be read.
int RunValidateCommand(const Options& options);

}  // namespace app
