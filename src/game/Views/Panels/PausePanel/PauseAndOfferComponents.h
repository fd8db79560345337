#pragma once

namespace game {

// Makes the pause, exit-warning, refill-lives and buy-booster panel views known to templates.
void RegisterPauseAndOfferComponents();

}  // namespace game
