#pragma once

namespace game {

// Registers every scene of the game with the current engine ("FirstInitScene", "LoadingScene",
// "MainScene" and one per SceneType), the game components templates may name, and hooks the kept
// log copy into its log. Once per engine,
// before the first scene loads.
void RegisterScenes();

}  // namespace game
