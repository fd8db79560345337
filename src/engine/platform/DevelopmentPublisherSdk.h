#pragma once

#include "engine/core/WeakSelf.h"
#include "engine/platform/PublisherSdk.h"

namespace engine {

// What the development SDK answers.
struct DevelopmentSdkSettings {
    bool premium = false;
    bool interstitialAvailable = true;
    bool rewardedSucceeds = true;
    // Seconds of real time an "advertisement" stays up before its close callback runs.
    float adSeconds = 2.0f;
};

// The desktop stand-in for the publisher's SDK: logs every call ("[PublisherSdk] ..." on the
// engine's log), answers from `settings`, and shows each advertisement as an AdCard for
// `adSeconds` of real time, closed through an engine routine, so headless runs complete too. A
// callback still pending when the SDK or its engine goes away never runs (the card still goes).
class DevelopmentPublisherSdk final : public PublisherSdk {
public:
    DevelopmentPublisherSdk() = default;
    explicit DevelopmentPublisherSdk(DevelopmentSdkSettings s) : settings(s) {}

    DevelopmentSdkSettings settings;

    bool IsPremium() override;
    bool IsInterstitialAvailable(std::string_view placement, bool countDown) override;
    void ShowInterstitial(std::string_view placement, InterstitialClosed onClosed) override;
    void ShowRewardedVideo(std::string_view placement, RewardedClosed onClosed) override;
    void ReportInterstitialOffer(std::string_view placement, std::string_view extra) override;
    void ReportRewardedOffer(std::string_view placement, std::string_view extra) override;
    void ShowRateAppPopup() override;

    void ReportApplicationLoaded() override;
    void ReportLevelStarted(std::string_view levelTag, int levelNumber) override;
    void ReportTutorialCompleted() override;
    void ReportLevelCompleted(std::string_view levelTag, int levelNumber, int softBalance) override;
    void ReportLevelStageFailed(std::string_view levelTag, int stage, int softBalance) override;
    void ReportLevelFailed(std::string_view levelTag, int levelNumber, int softBalance) override;
    void ReportSoftIncome(int amount, int softBalance) override;

private:
    // Pending close routines do nothing once the SDK is gone.
    WeakSelf life_;
};

}  // namespace engine
