/*
 * Records each call of the SDK interface and answers from fields the test sets. Show requests
 * queue their callbacks, which run only when the test calls the matching Close method, oldest
 * first. Interstitials and rewarded videos wait in separate queues, so closing one kind leaves the
 * other untouched.
 */
#include "engine/platform/ScriptedPublisherSdk.h"

#include <utility>

namespace engine {

namespace {
std::string Text(int value) { return std::to_string(value); }
// Without this overload a bool would promote to int and be recorded as "1" or "0". A bare string
// literal would also pick this one, so pass text as a string_view.
std::string Text(bool value) { return value ? "true" : "false"; }
std::string Text(std::string_view value) { return std::string(value); }
}  // namespace

// Returns copies, so the result stays valid after ClearCalls or further recording.
std::vector<ScriptedPublisherSdk::Call> ScriptedPublisherSdk::CallsOf(std::string_view name) const {
    std::vector<Call> out;
    for (const Call& call : calls_) {
        if (call.name == name) out.push_back(call);
    }
    return out;
}

bool ScriptedPublisherSdk::CloseInterstitial() {
    if (openInterstitials_.empty()) return false;
    // Taken out first: the callback may open the next one.
    InterstitialClosed callback = std::move(openInterstitials_.front());
    // Erasing from the front keeps request order: with A and B open, the first close runs A's
    // callback and the second runs B's.
    openInterstitials_.erase(openInterstitials_.begin());
    if (callback) callback();
    return true;
}

// Works like CloseInterstitial, removing the entry before its callback runs; `success` is handed
// on as the test gave it. True means that an entry was closed, even if its callback was empty.
bool ScriptedPublisherSdk::CloseRewardedVideo(bool success) {
    if (openRewarded_.empty()) return false;
    RewardedClosed callback = std::move(openRewarded_.front());
    openRewarded_.erase(openRewarded_.begin());
    if (callback) callback(success);
    return true;
}

// Tests match on these names and argument texts, so a changed name or argument order in a caller
// changes what they must expect.
void ScriptedPublisherSdk::Record(std::string name, std::vector<std::string> args) {
    calls_.push_back({std::move(name), std::move(args)});
}

bool ScriptedPublisherSdk::IsPremium() {
    Record("IsPremium");
    return premium;
}

// Recorded as, for example, {"menu", "true"}; the answer is the same for every placement.
bool ScriptedPublisherSdk::IsInterstitialAvailable(std::string_view placement, bool countDown) {
    Record("IsInterstitialAvailable", {Text(placement), Text(countDown)});
    return interstitialAvailable;
}

void ScriptedPublisherSdk::ShowInterstitial(std::string_view placement, InterstitialClosed onClosed) {
    Record("ShowInterstitial", {Text(placement)});
    // An empty callback is queued too, so it counts as open until closed. The request is accepted
    // whatever interstitialAvailable says.
    openInterstitials_.push_back(std::move(onClosed));
}

void ScriptedPublisherSdk::ShowRewardedVideo(std::string_view placement, RewardedClosed onClosed) {
    Record("ShowRewardedVideo", {Text(placement)});
    openRewarded_.push_back(std::move(onClosed));
}

void ScriptedPublisherSdk::ReportInterstitialOffer(std::string_view placement, std::string_view extra) {
    Record("ReportInterstitialOffer", {Text(placement), Text(extra)});
}

void ScriptedPublisherSdk::ReportRewardedOffer(std::string_view placement, std::string_view extra) {
    Record("ReportRewardedOffer", {Text(placement), Text(extra)});
}

void ScriptedPublisherSdk::ShowRateAppPopup() { Record("ShowRateAppPopup"); }

void ScriptedPublisherSdk::ReportApplicationLoaded() { Record("ReportApplicationLoaded"); }

// The level number is stored as decimal text, so level 3 is compared as "3".
void ScriptedPublisherSdk::ReportLevelStarted(std::string_view levelTag, int levelNumber) {
    Record("ReportLevelStarted", {Text(levelTag), Text(levelNumber)});
}

void ScriptedPublisherSdk::ReportTutorialCompleted() { Record("ReportTutorialCompleted"); }

void ScriptedPublisherSdk::ReportLevelCompleted(std::string_view levelTag, int levelNumber, int softBalance) {
    Record("ReportLevelCompleted", {Text(levelTag), Text(levelNumber), Text(softBalance)});
}

void ScriptedPublisherSdk::ReportLevelStageFailed(std::string_view levelTag, int stage, int softBalance) {
    Record("ReportLevelStageFailed", {Text(levelTag), Text(stage), Text(softBalance)});
}

void ScriptedPublisherSdk::ReportLevelFailed(std::string_view levelTag, int levelNumber, int softBalance) {
    Record("ReportLevelFailed", {Text(levelTag), Text(levelNumber), Text(softBalance)});
}

void ScriptedPublisherSdk::ReportSoftIncome(int amount, int softBalance) {
    Record("ReportSoftIncome", {Text(amount), Text(softBalance)});
}

}  // namespace engine
