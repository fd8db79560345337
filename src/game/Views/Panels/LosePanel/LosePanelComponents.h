#pragma once

namespace game {

// Makes LosePanelView known to panel templates. Runs before any template loads; safe to run
// again.
void RegisterLosePanelComponents();

}  // namespace game
