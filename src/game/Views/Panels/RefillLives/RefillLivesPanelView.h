#pragma once

#include "engine/core/Object.h"
#include "game/Views/Panels/Common/OfferPanelView.h"

namespace engine {
class Text;
}

namespace game {

// The refill offer over the lobby: the time to the next life, a full refill for coins, one life
// for a video.
class RefillLivesPanelView final : public OfferPanelView {
public:
    engine::Handle<engine::Text> timerText;

    // "m:ss" of the whole seconds.
    void SetTimer(float time);
    void SetPriceRefill(int amount);
};

}  // namespace game
