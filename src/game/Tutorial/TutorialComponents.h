#pragma once

namespace game {

// Declares the tutorial views, their popups and the markers to templates.
void RegisterTutorialComponents();

}  // namespace game
