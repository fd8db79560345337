#pragma once

namespace game {

// Makes the panel framework's components, and those of the panels built on it, known to
// templates. Runs before any template loads; safe to run again.
void RegisterPanelComponents();

}  // namespace game
