#pragma once

#include <string>
#include <vector>

#include "engine/platform/PublisherSdk.h"

namespace engine {

// The publisher's SDK for tests: every answer is a field the test sets, every call is recorded,
// and a shown advertisement stays open until the test closes it.
class ScriptedPublisherSdk final : public PublisherSdk {
public:
    // One recorded call: the operation's name and its arguments as text.
    struct Call {
        std::string name;
        std::vector<std::string> args;
        friend bool operator==(const Call&, const Call&) = default;
    };

    bool premium = false;
    bool interstitialAvailable = true;

    const std::vector<Call>& calls() const { return calls_; }
    // Calls of one operation, in order.
    std::vector<Call> CallsOf(std::string_view name) const;
    size_t CountOf(std::string_view name) const { return CallsOf(name).size(); }
    void ClearCalls() { calls_.clear(); }

    // Advertisements shown and not yet closed.
    size_t openInterstitials() const { return openInterstitials_.size(); }
    size_t openRewardedVideos() const { return openRewarded_.size(); }
    // Closes the oldest open one and runs its callback. False when none is open.
    bool CloseInterstitial();
    bool CloseRewardedVideo(bool success);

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
    void Record(std::string name, std::vector<std::string> args = {});

    std::vector<Call> calls_;
    std::vector<InterstitialClosed> openInterstitials_;
    std::vector<RewardedClosed> openRewarded_;
};

}  // namespace engine
