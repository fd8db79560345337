#pragma once

namespace game {

// Declares ObjectPart, EnemyBuildingView and DecorView to engine::ComponentRegistry; safe to call
// more than once.
void RegisterDestructibleComponents();

}  // namespace game
