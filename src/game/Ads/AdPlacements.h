#pragma once

#include <string_view>

namespace game {

// The advertisement placements the publisher's SDK knows, by the moment that shows them.
struct AdPlacements {
    static constexpr std::string_view LevelStarted = "ad_interstitial_level_started";
    static constexpr std::string_view CloseWinScreen = "ad_interstitial_close_win_screen";
    static constexpr std::string_view Pause = "ad_interstitial_pause";
    static constexpr std::string_view RewardedAddTime = "ad_rewarded_add_time";
    static constexpr std::string_view RewardedStaminaPurchase = "ad_rewarded_stamina_purchase";
    static constexpr std::string_view RewardedBoosterPurchase = "ad_rewarded_booster_purchase";
};

}  // namespace game
