/*
 * Forwards an interstitial request to the SDK and turns its outcome into the close callback's
 * flag.
 */
#include "game/Ads/InterControllerAndroid.h"

#include "engine/platform/Platform.h"
#include "engine/platform/PublisherSdk.h"

namespace game {

void InterControllerAndroid::ShowInter(const std::string& placement, CloseCallback onCloseInter) {
    // Passed as a copy, because both outcomes below still need the callback.
    InterControllerBase::ShowInter(placement, onCloseInter);
    engine::PublisherSdk& sdk = engine::Platform::sdk();
    if (!sdk.IsInterstitialAvailable(placement, /*countDown=*/false)) {
        if (onCloseInter) onCloseInter(false);
        return;
    }
    sdk.ShowInterstitial(placement, [onCloseInter] {
        if (onCloseInter) onCloseInter(true);
    });
}

}  // namespace game
