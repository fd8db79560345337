#pragma once

namespace game {

// Declares the HUD's panel, goals panel, goal element and goal marker to
// engine::ComponentRegistry; safe to call more than once.
void RegisterGamePanelComponents();

}  // namespace game
