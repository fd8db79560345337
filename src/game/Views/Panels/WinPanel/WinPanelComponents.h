#pragma once

namespace game {

// Makes the win panel's components (WinPanelView, Star) and the reward panel that follows a
// win (RewardPanelView) known to templates. Runs before any template loads; safe to run again.
void RegisterWinPanelComponents();

}  // namespace game
