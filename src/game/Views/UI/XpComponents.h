#pragma once

namespace game {

// The experience bar and its popup, for templates.
void RegisterXpComponents();

}  // namespace game
