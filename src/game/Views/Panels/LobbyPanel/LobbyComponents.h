#pragma once

namespace game {

// Makes the lobby, the balance counter, the settings panel and its switches known to templates.
// Runs before any template loads; safe to run again.
void RegisterLobbyComponents();

}  // namespace game
