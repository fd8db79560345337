#pragma once

namespace game {

// Declares the console's components to templates and registers the console's scene.
void RegisterDebugConsole();

// The main scene's part of the console: the wrapper view of this visit, and (once per run, the
// later copies remove themselves) the debugger, the pinned strip and the trigger, which outlive
// scene loads.
void BuildDebugConsoleObjects();

}  // namespace game
