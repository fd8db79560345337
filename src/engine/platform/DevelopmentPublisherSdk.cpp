/*
 * Turns each SDK call into a log line and an answer from the settings. Both kinds of advertisement
 * go through Schedule, which opens a card and starts a routine that later closes it and reports
 * back. The routine holds only a weak guard on the SDK and a handle to the card, so either may
 * disappear during the wait.
 */
#include "engine/platform/DevelopmentPublisherSdk.h"

#include <string>
#include <utility>

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/platform/AdCard.h"

namespace engine {

namespace {

void Trace(std::string_view call) { Log::Info(fmt::format("[PublisherSdk] {}", call)); }

// The card stays up for its seconds of real time, so a paused game still gets its callback.
Routine CloseAfter(float seconds, LifeGuard sdk, Handle<AdCard> card, std::function<void()> close) {
    co_await WaitRealSeconds{seconds};
    // The handle is resolved only after the wait, since the card may have been destroyed
    // meanwhile. Closing comes before the guard check so that the card leaves the screen even when
    // the SDK is gone.
    if (AdCard* shown = card.Get()) shown->Close();
    if (sdk.expired()) co_return;
    close();
}

void Schedule(std::string_view placement, float seconds, const WeakSelf& sdk, std::function<void()> close) {
    Engine* engine = Engine::CurrentOrNull();
    // Without an engine there is no card and no wait: the callback runs inside the Show call,
    // before it returns to the game.
    if (!engine) {
        Log::Error("[PublisherSdk] no engine to run the advertisement on; closing it at once");
        close();
        return;
    }
    Handle<AdCard> card(&AdCard::Open(placement, seconds));
    // The routine outlives this call, so it takes the guard, handle and callback by value.
    engine->routines().Start(CloseAfter(seconds, sdk.Guard(), card, std::move(close)));
}

}  // namespace

bool DevelopmentPublisherSdk::IsPremium() {
    Trace(fmt::format("IsPremium -> {}", settings.premium));
    return settings.premium;
}

bool DevelopmentPublisherSdk::IsInterstitialAvailable(std::string_view placement, bool countDown) {
    // `countDown` is only logged; it does not affect the answer.
    Trace(fmt::format("IsInterstitialAvailable({}, {}) -> {}", placement, countDown, settings.interstitialAvailable));
    return settings.interstitialAvailable;
}

void DevelopmentPublisherSdk::ShowInterstitial(std::string_view placement, InterstitialClosed onClosed) {
    Trace(fmt::format("ShowInterstitial({})", placement));
    // The placement is copied into a string because the caller's view may be dead by the time the
    // card closes. An empty callback is allowed and skipped.
    Schedule(placement, settings.adSeconds, life_, [placement = std::string(placement), onClosed = std::move(onClosed)] {
        Trace(fmt::format("Interstitial closed ({})", placement));
        if (onClosed) onClosed();
    });
}

void DevelopmentPublisherSdk::ShowRewardedVideo(std::string_view placement, RewardedClosed onClosed) {
    Trace(fmt::format("ShowRewardedVideo({})", placement));
    // Read when the video is shown, so changing the setting while the card is up does not alter
    // this result.
    const bool success = settings.rewardedSucceeds;
    Schedule(placement, settings.adSeconds, life_, [placement = std::string(placement), success, onClosed = std::move(onClosed)] {
        Trace(fmt::format("Rewarded video closed ({}, success {})", placement, success));
        if (onClosed) onClosed(success);
    });
}

// This and the other Report calls only log their arguments; they keep no state and do not touch
// the settings.
void DevelopmentPublisherSdk::ReportInterstitialOffer(std::string_view placement, std::string_view extra) {
    Trace(fmt::format("ReportInterstitialOffer({}, \"{}\")", placement, extra));
}

void DevelopmentPublisherSdk::ReportRewardedOffer(std::string_view placement, std::string_view extra) {
    Trace(fmt::format("ReportRewardedOffer({}, \"{}\")", placement, extra));
}

// No popup appears and nothing is called back; the log line is the whole effect.
void DevelopmentPublisherSdk::ShowRateAppPopup() { Trace("ShowRateAppPopup"); }

void DevelopmentPublisherSdk::ReportApplicationLoaded() { Trace("ReportApplicationLoaded"); }

void DevelopmentPublisherSdk::ReportLevelStarted(std::string_view levelTag, int levelNumber) {
    Trace(fmt::format("ReportLevelStarted({}, {})", levelTag, levelNumber));
}

void DevelopmentPublisherSdk::ReportTutorialCompleted() { Trace("ReportTutorialCompleted"); }

void DevelopmentPublisherSdk::ReportLevelCompleted(std::string_view levelTag, int levelNumber, int softBalance) {
    Trace(fmt::format("ReportLevelCompleted({}, {}, {})", levelTag, levelNumber, softBalance));
}

void DevelopmentPublisherSdk::ReportLevelStageFailed(std::string_view levelTag, int stage, int softBalance) {
    Trace(fmt::format("ReportLevelStageFailed({}, {}, {})", levelTag, stage, softBalance));
}

void DevelopmentPublisherSdk::ReportLevelFailed(std::string_view levelTag, int levelNumber, int softBalance) {
    Trace(fmt::format("ReportLevelFailed({}, {}, {})", levelTag, levelNumber, softBalance));
}

void DevelopmentPublisherSdk::ReportSoftIncome(int amount, int softBalance) {
    Trace(fmt::format("ReportSoftIncome({}, {})", amount, softBalance));
}

}  // namespace engine
