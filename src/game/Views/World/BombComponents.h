#pragma once

namespace game {

// Declares BombView, BombingArea and BombDropper to engine::ComponentRegistry; safe to call more
// than once.
void RegisterBombComponents();

}  // namespace game
