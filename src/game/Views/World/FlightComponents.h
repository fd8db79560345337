#pragma once

namespace game {

// Declares the plane's and the air defence's components and their template fields to
// engine::ComponentRegistry ("PlaneModel", "PlayerView", "CollisionsSender", "AirDefenceView",
// "Missile", "GameInputView"); safe to call more than once.
void RegisterFlightComponents();

}  // namespace game
