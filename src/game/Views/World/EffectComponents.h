#pragma once

namespace game {

// Declares the effect helpers (SpriteHitpointsBar included) to engine::ComponentRegistry; safe to
// call more than once.
void RegisterEffectComponents();

}  // namespace game
