/*
 * Remembers the latest interstitial request; a new one overwrites the placement and callback
 * stored before.
 */
#include "game/Ads/InterControllerBase.h"

#include <utility>

namespace game {

void InterControllerBase::ShowInter(const std::string& placement, CloseCallback onCloseInter) {
    CurrentPlacement = placement;
    currentCallback = std::move(onCloseInter);
}

}  // namespace game
