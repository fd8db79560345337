/*
 * Drives the interstitial manager against a scripted publisher SDK that records its calls, and
 * counts how often the caller's continuation runs. The settings must be in place before Init,
 * which picks the controller. ShowInter then either continues within the call or waits until the
 * SDK closes the ad.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/platform/Platform.h"
#include "engine/platform/ScriptedPublisherSdk.h"
#include "game/Ads/AdPlacements.h"
#include "game/Ads/InterControllerAndroid.h"
#include "game/Ads/InterControllerEditor.h"
#include "game/Managers/InterManager.h"
#include "support/EngineTest.h"

namespace {

using Call = engine::ScriptedPublisherSdk::Call;
const std::string kPause(game::AdPlacements::Pause);
const std::string kWin(game::AdPlacements::CloseWinScreen);

class InterManagerTest : public testsupport::EngineTest {
protected:
    // The platform owns the SDK; the pointer only borrows it to script answers and read the
    // recorded calls.
    InterManagerTest() { sdk = &engine::Platform::Install(std::make_unique<engine::ScriptedPublisherSdk>()); }
    // A device build: interstitials go through the SDK.
    void OnDevice() {
        // Both settings come before Init, which reads them. A repeated Init replaces the
        // controller, as the platform test relies on.
        engine().settings().isDevelopment = false;
        engine().settings().platform = engine::RuntimePlatform::Android;
        inter.Init();
    }

    engine::ScriptedPublisherSdk* sdk = nullptr;
    game::InterManager inter;
    int continued = 0;
};

TEST_F(InterManagerTest, ThePlatformPicksTheController) {
    inter.Init();
    EXPECT_NE(dynamic_cast<game::InterControllerEditor*>(inter.Controller()), nullptr);
    OnDevice();
    EXPECT_NE(dynamic_cast<game::InterControllerAndroid*>(inter.Controller()), nullptr);
}

TEST_F(InterManagerTest, APremiumPlayerContinuesAtOnceWithoutAskingForAvailability) {
    OnDevice();
    sdk->premium = true;
    inter.ShowInter(kPause, [this] { ++continued; });
    EXPECT_EQ(continued, 1);
    EXPECT_EQ(sdk->CountOf("IsInterstitialAvailable"), 0u);
    // A premium request leaves the placement unset, while a request that finds no ad available
    // still records its own.
    EXPECT_EQ(inter.CurrentPlacement(), "");
}

TEST_F(InterManagerTest, NoInterstitialAvailableContinuesInTheSameCall) {
    OnDevice();
    sdk->interstitialAvailable = false;
    inter.ShowInter(kWin, [this] { ++continued; });
    EXPECT_EQ(continued, 1);
    EXPECT_EQ(sdk->CallsOf("IsInterstitialAvailable"), (std::vector<Call>{{"IsInterstitialAvailable", {kWin, "false"}}}));
    EXPECT_EQ(sdk->CountOf("ShowInterstitial"), 0u);
    EXPECT_EQ(inter.CurrentPlacement(), kWin);
}

TEST_F(InterManagerTest, AShownInterstitialContinuesWhenItCloses) {
    OnDevice();
    inter.ShowInter(kPause, [this] { ++continued; });
    EXPECT_EQ(continued, 0);
    EXPECT_EQ(sdk->CallsOf("ShowInterstitial"), (std::vector<Call>{{"ShowInterstitial", {kPause}}}));
    ASSERT_TRUE(sdk->CloseInterstitial());
    EXPECT_EQ(continued, 1);
}

// The second request replaces the stored continuation, so the first close runs only the newer one
// and the further close finds nothing left to run.
TEST_F(InterManagerTest, ASecondRequestBeforeTheFirstClosesKeepsOnlyTheNewestContinuation) {
    OnDevice();
    int first = 0;
    int second = 0;
    inter.ShowInter(kPause, [&] { ++first; });
    inter.ShowInter(kWin, [&] { ++second; });
    sdk->CloseInterstitial();
    sdk->CloseInterstitial();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(InterManagerTest, TheDevelopmentControllerLogsAndContinuesInTheSameCall) {
    inter.Init();
    inter.ShowInter(kPause, [this] { ++continued; });
    EXPECT_EQ(continued, 1);
    EXPECT_TRUE(log().Contains("Show inter"));
    EXPECT_EQ(sdk->CountOf("ShowInterstitial"), 0u);
    EXPECT_EQ(inter.CurrentPlacement(), kPause);
}

TEST_F(InterManagerTest, ACloseAfterTheManagerIsGoneRunsNothing) {
    auto own = std::make_unique<game::InterManager>();
    engine().settings().isDevelopment = false;
    own->Init();
    own->ShowInter(kPause, [this] { ++continued; });
    // The manager goes while its ad is still open. The SDK can still close the ad, but the
    // continuation must not run.
    own.reset();
    EXPECT_TRUE(sdk->CloseInterstitial());
    EXPECT_EQ(continued, 0);
}

}  // namespace
