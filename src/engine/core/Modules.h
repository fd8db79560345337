#pragma once

namespace engine {

class Engine;

// Hooks every built-in module (asset loaders, component field tables) into a new engine.
// Called by the Engine constructor; safe to call again.
void RegisterBuiltinModules(Engine& engine);

}  // namespace engine
