/*
 * Answers advertisement requests at once by logging them and running the close callback before
 * returning, so a caller must be ready to be called back inside its own request.
 */
#include "engine/platform/NoAdsPublisherSdk.h"

#include <fmt/format.h>

#include "engine/core/Log.h"

namespace engine {

// Both arguments go only to the log; the answer does not depend on them.
bool NoAdsPublisherSdk::IsInterstitialAvailable(std::string_view placement, bool countDown) {
    Log::Info(fmt::format("[PublisherSdk] IsInterstitialAvailable({}, {}) -> false (no advertisements)", placement,
                          countDown));
    return false;
}

// Nothing is shown, so the close comes inside the request.
void NoAdsPublisherSdk::ShowInterstitial(std::string_view placement, InterstitialClosed onClosed) {
    Log::Info(fmt::format("[PublisherSdk] ShowInterstitial({}): no advertisements in this build", placement));
    if (onClosed) onClosed();
}

void NoAdsPublisherSdk::ShowRewardedVideo(std::string_view placement, RewardedClosed onClosed) {
    Log::Info(fmt::format("[PublisherSdk] ShowRewardedVideo({}): no advertisements in this build, no reward", placement));
    // False tells the caller that no reward was earned; an empty callback is skipped.
    if (onClosed) onClosed(false);
}

}  // namespace engine
