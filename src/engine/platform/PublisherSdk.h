#pragma once

#include <functional>
#include <string_view>

namespace engine {

// The publisher's SDK as the game sees it: advertisements, the premium flag, offer reports, the
// rate-app prompt and analytics reports. Main thread only; close callbacks run on the main thread,
// on a later frame than the request (or inside it when nothing is shown), exactly once.
//
// Game code reaches the installed SDK through engine::Platform::sdk() (Platform.h); an engine
// starts with a DevelopmentPublisherSdk, tests install a ScriptedPublisherSdk.
class PublisherSdk {
public:
    using InterstitialClosed = std::function<void()>;
    // success: the video was watched to the end and the reward is earned.
    using RewardedClosed = std::function<void(bool success)>;

    virtual ~PublisherSdk() = default;

    // True for a player who bought "no ads": interstitials are skipped (rewarded videos are not).
    virtual bool IsPremium() = 0;
    // True when ShowInterstitial for `placement` will display one.
    virtual bool IsInterstitialAvailable(std::string_view placement, bool countDown) = 0;
    virtual void ShowInterstitial(std::string_view placement, InterstitialClosed onClosed) = 0;
    virtual void ShowRewardedVideo(std::string_view placement, RewardedClosed onClosed) = 0;
    virtual void ReportInterstitialOffer(std::string_view placement, std::string_view extra) = 0;
    virtual void ReportRewardedOffer(std::string_view placement, std::string_view extra) = 0;
    virtual void ShowRateAppPopup() = 0;

    // Analytics reports; the SDK owns their transport and parameter names.
    virtual void ReportApplicationLoaded() = 0;
    virtual void ReportLevelStarted(std::string_view levelTag, int levelNumber) = 0;
    virtual void ReportTutorialCompleted() = 0;
    virtual void ReportLevelCompleted(std::string_view levelTag, int levelNumber, int softBalance) = 0;
    virtual void ReportLevelStageFailed(std::string_view levelTag, int stage, int softBalance) = 0;
    virtual void ReportLevelFailed(std::string_view levelTag, int levelNumber, int softBalance) = 0;
    virtual void ReportSoftIncome(int amount, int softBalance) = 0;
};

}  // namespace engine
