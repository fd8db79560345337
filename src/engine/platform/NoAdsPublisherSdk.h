#pragma once

#include "engine/platform/DevelopmentPublisherSdk.h"
#include "engine/platform/PublisherSdk.h"

namespace engine {

// The publisher's SDK of a desktop shipping build, where no advertisement network is linked: no
// interstitial is ever available, a rewarded video fails at once (no reward), and the reports are
// written to the engine's log as the development SDK writes them.
class NoAdsPublisherSdk final : public PublisherSdk {
public:
    bool IsPremium() override { return false; }
    bool IsInterstitialAvailable(std::string_view placement, bool countDown) override;
    void ShowInterstitial(std::string_view placement, InterstitialClosed onClosed) override;
    void ShowRewardedVideo(std::string_view placement, RewardedClosed onClosed) override;
    void ReportInterstitialOffer(std::string_view placement, std::string_view extra) override {
        log_.ReportInterstitialOffer(placement, extra);
    }
    void ReportRewardedOffer(std::string_view placement, std::string_view extra) override {
        log_.ReportRewardedOffer(placement, extra);
    }
    void ShowRateAppPopup() override { log_.ShowRateAppPopup(); }

    void ReportApplicationLoaded() override { log_.ReportApplicationLoaded(); }
    void ReportLevelStarted(std::string_view levelTag, int levelNumber) override {
        log_.ReportLevelStarted(levelTag, levelNumber);
    }
    void ReportTutorialCompleted() override { log_.ReportTutorialCompleted(); }
    void ReportLevelCompleted(std::string_view levelTag, int levelNumber, int softBalance) override {
        log_.ReportLevelCompleted(levelTag, levelNumber, softBalance);
    }
    void ReportLevelStageFailed(std::string_view levelTag, int stage, int softBalance) override {
        log_.ReportLevelStageFailed(levelTag, stage, softBalance);
    }
    void ReportLevelFailed(std::string_view levelTag, int levelNumber, int softBalance) override {
        log_.ReportLevelFailed(levelTag, levelNumber, softBalance);
    }
    void ReportSoftIncome(int amount, int softBalance) override { log_.ReportSoftIncome(amount, softBalance); }

private:
    // Only its logging of reports is used; it never shows anything.
    DevelopmentPublisherSdk log_;
};

}  // namespace engine
