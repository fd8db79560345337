#pragma once

namespace game {

// Declares the HUD's timer, booster, reload and pause views to engine::ComponentRegistry, so
// the HUD's layout template can place them; safe to call more than once.
void RegisterHudComponents();

}  // namespace game
