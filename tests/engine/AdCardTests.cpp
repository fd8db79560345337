#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/AdCard.h"
#include "engine/platform/DevelopmentPublisherSdk.h"
#include "engine/platform/Input.h"
#include "engine/platform/InputSystem.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "support/CaseName.h"

namespace {

using engine::AdCard;
using engine::DevelopmentSdkSettings;

// Searches anew on each call, so the result reflects the cards alive at that moment. Pointers from
// an earlier call must not be used once their card may have closed.
std::vector<AdCard*> Cards() {
    return engine::FindObjectsOfType<AdCard>();
}

// The tests rely on the order of the texts: title, countdown, caption, placement. Index 1 is
// therefore the countdown.
std::vector<std::string> TextsOf(const AdCard& card) {
    std::vector<std::string> out;
    for (const engine::Text* text : card.gameObject().GetComponentsInChildren<engine::Text>())
        out.push_back(text->text);
    return out;
}

struct AnswerCase {
    const char* name;
    DevelopmentSdkSettings settings;
    // 0.1 s frames after which the advertisements are still up, and after which both have closed.
    int framesStillOpen;
    // Counted from the request, not from framesStillOpen, so the test ticks the difference. Two
    // seconds are 20 frames of 0.1 s; 19 and 21 leave a frame on either side for rounding.
    int framesClosed;
    // The countdown rounds up to whole seconds: 0.5 s shows 1, and no delay shows 0.
    const char* countdownAtStart;
};

class DevelopmentSdkAnswers : public testsupport::UiTest, public ::testing::WithParamInterface<AnswerCase> {};

// Both advertisements are requested together and run down side by side, not one after the other,
// so a single pair of frame counts covers both.
TEST_P(DevelopmentSdkAnswers, AnswerAsSetAndCloseOnRealTimeWhileTheGameIsPaused) {
    const AnswerCase& c = GetParam();
    auto& sdk = engine::Platform::Install(std::make_unique<engine::DevelopmentPublisherSdk>(c.settings));
    EXPECT_EQ(sdk.IsPremium(), c.settings.premium);
    // Availability is just an answer to the game. The case that sets it to false still expects
    // ShowInterstitial to put up a card.
    EXPECT_EQ(sdk.IsInterstitialAvailable("ad_interstitial_pause", false), c.settings.interstitialAvailable);

    engine::Time::SetTimeScale(0.0f);  // an advertisement usually runs over a paused game
    int interstitialClosed = 0;
    // Keeps each result in order, so one comparison checks both the value passed and that the
    // callback ran exactly once.
    std::vector<bool> rewarded;
    sdk.ShowInterstitial("ad_interstitial_pause", [&] { ++interstitialClosed; });
    sdk.ShowRewardedVideo("ad_rewarded_add_time", [&](bool success) { rewarded.push_back(success); });
    ASSERT_EQ(Cards().size(), 2u);
    // Either card will do here, as both were given the same duration.
    EXPECT_EQ(Cards()[0]->CountdownText(), c.countdownAtStart);

    // With no delay this ticks zero frames, so the checks below show that neither callback ran
    // inside the request itself.
    Tick(c.framesStillOpen, 0.1f);
    EXPECT_EQ(interstitialClosed, 0);
    EXPECT_TRUE(rewarded.empty());
    EXPECT_EQ(Cards().size(), 2u);

    Tick(c.framesClosed - c.framesStillOpen, 0.1f);
    EXPECT_EQ(interstitialClosed, 1);
    EXPECT_EQ(rewarded, std::vector<bool>{c.settings.rewardedSucceeds});
    EXPECT_TRUE(Cards().empty());
    // The hold on input has to end with the last card, or the game would stay deaf to input.
    EXPECT_FALSE(engine::InputSystem::current().onHold());

    EXPECT_TRUE(log().Contains("[PublisherSdk] ShowInterstitial(ad_interstitial_pause)"));
    EXPECT_TRUE(log().Contains(std::string("[PublisherSdk] IsPremium -> ") +
                               (c.settings.premium ? "true" : "false")));

    Tick(30, 0.1f);  // each callback runs once
    EXPECT_EQ(interstitialClosed, 1);
    EXPECT_EQ(rewarded.size(), 1u);
}

const AnswerCase kAnswers[] = {
    {"defaults", {}, 19, 21, "2"},
    {"premium_rewarded_fail",
     {.premium = true, .interstitialAvailable = true, .rewardedSucceeds = false, .adSeconds = 2.0f},
     19,
     21,
     "2"},
    {"no_interstitial_half_a_second",
     {.premium = false, .interstitialAvailable = false, .rewardedSucceeds = true, .adSeconds = 0.5f},
     4,
     6,
     "1"},
    // No delay still closes on a later frame, never inside the request.
    {"no_delay",
     {.premium = false, .interstitialAvailable = true, .rewardedSucceeds = false, .adSeconds = 0.0f},
     0,
     1,
     "0"},
};

INSTANTIATE_TEST_SUITE_P(Cases, DevelopmentSdkAnswers, ::testing::ValuesIn(kAnswers),
                         [](const auto& p) { return testsupport::CaseName(p.param.name); });

using AdCardTest = testsupport::UiTest;

// With 3 s set, 12 frames leave 1.8 s, shown as 2, and 10 more leave 0.8 s, shown as 1. The card
// is still open at the end, so the reference to it stays valid throughout.
TEST_F(AdCardTest, ShowsTitleCountdownAndPlacementCountingRealSeconds) {
    engine::Platform::Install(std::make_unique<engine::DevelopmentPublisherSdk>(DevelopmentSdkSettings{
        .premium = false, .interstitialAvailable = true, .rewardedSucceeds = true, .adSeconds = 3.0f}));
    engine::Time::SetTimeScale(0.0f);
    engine::Platform::sdk().ShowRewardedVideo("ad_rewarded_booster_purchase", {});
    ASSERT_EQ(Cards().size(), 1u);
    const AdCard& card = *Cards()[0];
    EXPECT_EQ(card.placement(), "ad_rewarded_booster_purchase");
    EXPECT_EQ(TextsOf(card), (std::vector<std::string>{"Advertisement", "3", "seconds left",
                                                       "ad_rewarded_booster_purchase"}));
    Tick(12, 0.1f);
    EXPECT_EQ(TextsOf(card)[1], "2");
    Tick(10, 0.1f);
    EXPECT_EQ(TextsOf(card)[1], "1");
}

TEST_F(AdCardTest, SwallowsPointerAndKeysUntilItCloses) {
    // A full-screen button on a high canvas stands for whatever panel is open beneath the card.
    auto& canvas = MakeCanvas(1000);
    auto& image = MakeFullImage(Rt(canvas));
    auto& button = image.gameObject().AddComponent<engine::Button>();
    int clicks = 0;
    button.onClick.AddListener([&] { ++clicks; });
    engine::Platform::Install(std::make_unique<engine::DevelopmentPublisherSdk>(DevelopmentSdkSettings{
        .premium = false, .interstitialAvailable = true, .rewardedSucceeds = true, .adSeconds = 1.0f}));
    auto& input = engine::InputSystem::current();
    const glm::vec2 centre(540.0f, 960.0f);
    // Returns whether the game saw the press. It must be read between the two ticks, because
    // GetMouseButtonDown holds for the frame of the press and the release follows at once.
    auto tap = [&] {
        input.SubmitPointer(centre, true);
        Tick();
        const bool heldSeen = engine::Input::GetMouseButton(0) && engine::Input::GetMouseButtonDown(0);
        input.SubmitPointer(centre, false);
        Tick();
        return heldSeen;
    };
    // Shows that the tap reaches the button with no card up; otherwise the missing click below
    // would prove nothing.
    ASSERT_TRUE(tap());
    ASSERT_EQ(clicks, 1);

    // The callback is left empty, so this also covers a card closing with nothing to call.
    engine::Platform::sdk().ShowInterstitial("ad_interstitial_level_started", {});
    ASSERT_EQ(Cards().size(), 1u);
    EXPECT_EQ(events().Raycast(centre).gameObject, &Cards()[0]->gameObject());
    EXPECT_FALSE(tap());
    EXPECT_EQ(clicks, 1);
    // The key is never released in this test, so that the check after the card closes can find it
    // still held.
    input.SubmitKey(engine::Key::A, true);
    Tick();
    EXPECT_FALSE(engine::Input::GetKeyDown(engine::Key::A));
    EXPECT_FALSE(engine::Input::GetKey(engine::Key::A));
    EXPECT_TRUE(input.keyHeld(engine::Key::A));  // the device still knows, for the window's own keys

    // One second of frames, on top of the three ticks already spent under the card, takes it past
    // its duration without depending on rounding.
    Tick(60, 1.0f / 60.0f);
    ASSERT_TRUE(Cards().empty());
    EXPECT_TRUE(engine::Input::GetKey(engine::Key::A));  // held through the card
    EXPECT_TRUE(tap());
    EXPECT_EQ(clicks, 2);
}

// The card belongs to the SDK, not to the scene: loading another scene leaves it up, while
// replacing the SDK removes it, releases the input and drops its callback unrun, so closed stays
// at 0.
TEST_F(AdCardTest, StaysUpThroughASceneLoadAndGoesWhenItsSdkIsReplaced) {
    engine::SceneManager::RegisterScene("AdCardLoading",
                                        [](engine::Scene) { engine::GameObject::Create("Loading"); });
    int closed = 0;
    engine::Platform::sdk().ShowInterstitial("ad_interstitial_close_win_screen", [&] { ++closed; });
    engine::SceneManager::LoadScene("AdCardLoading");
    Tick();
    ASSERT_EQ(Cards().size(), 1u);
    engine::Platform::SetSdk(std::make_unique<engine::DevelopmentPublisherSdk>());
    Tick(150);
    EXPECT_EQ(closed, 0);
    EXPECT_TRUE(Cards().empty());
    EXPECT_FALSE(engine::InputSystem::current().onHold());
}

}  // namespace
