/*
 * Exercises the platform services as they behave in a test process: a publisher SDK driven by
 * script, recorded haptics, and browser and clipboard calls made with no window open. The cases on
 * the shared engine fixture read its log to see what was reported. The URL filter needs nothing
 * but a string, so it is tested with a plain TEST.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/platform/Browser.h"
#include "engine/platform/Clipboard.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Platform.h"
#include "engine/platform/ScriptedPublisherSdk.h"
#include "support/EngineTest.h"

namespace {

using PlatformTest = testsupport::EngineTest;

TEST_F(PlatformTest, TheScriptedSdkClosesWhenTheTestSays) {
    auto& sdk = engine::Platform::Install(std::make_unique<engine::ScriptedPublisherSdk>());
    bool success = false;
    // The callback writes to the local flag by reference, so the video has to close before this
    // test body ends.
    sdk.ShowRewardedVideo("ad_rewarded_booster_purchase", [&](bool s) { success = s; });
    EXPECT_EQ(sdk.openRewardedVideos(), 1u);
    // An open rewarded video doesn't count as an interstitial, and the failed close leaves it open
    // for the next line.
    EXPECT_FALSE(sdk.CloseInterstitial());
    EXPECT_TRUE(sdk.CloseRewardedVideo(true));
    EXPECT_TRUE(success);
    EXPECT_EQ(sdk.openRewardedVideos(), 0u);
    EXPECT_EQ(sdk.CallsOf("ShowRewardedVideo").size(), 1u);
}

TEST_F(PlatformTest, HapticsAreRecordedAndLogged) {
    engine::Haptics& haptics = engine::Platform::haptics();
    haptics.LightImpact();
    haptics.Success();
    EXPECT_EQ(haptics.played(),
              (std::vector<engine::HapticPattern>{engine::HapticPattern::LightImpact, engine::HapticPattern::Success}));
    EXPECT_TRUE(log().Contains("[Haptics] Success"));
}

TEST(Browser, OnlyWebAddressesAreAccepted) {
    struct Case {
        const char* url;
        bool allowed;
    };
    // The scheme matches in either case, the host can't be empty, and a space or line break in the
    // path rejects the address.
    const Case cases[] = {
        {"https://example.com/terms", true},
        {"http://example.com", true},
        {"HTTPS://Example.com/privacy?lang=en", true},
        {"https://", false},
        {"https:///path", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"example.com", false},
        {"https://example.com/a b", false},
        {"https://example.com/\n; rm -rf ~", false},
        {"ftp://example.com", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(engine::Browser::IsAllowedUrl(c.url), c.allowed) << c.url;
}

TEST_F(PlatformTest, OpenUrlWithoutAWindowKeepsTheAddressAndRefusesOthers) {
    EXPECT_TRUE(engine::Browser::OpenUrl("https://example.com/terms"));
    EXPECT_EQ(engine::Browser::lastOpenedUrl(), "https://example.com/terms");
    EXPECT_FALSE(engine::Browser::OpenUrl("file:///etc/passwd"));
    // A refused address logs one error and leaves the last accepted one in place.
    EXPECT_EQ(engine::Browser::lastOpenedUrl(), "https://example.com/terms");
    EXPECT_EQ(log().errors().size(), 1u);
}

TEST_F(PlatformTest, ClipboardRoundTripsWithoutAWindow) {
    engine::Clipboard::SetText("[12:00:00][log]: copied");
    EXPECT_EQ(engine::Clipboard::GetText(), "[12:00:00][log]: copied");
}

}  // namespace
