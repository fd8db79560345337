// The run sets itself up for the kind of build it is: a development build talks to the
// development SDK and shows interstitials through the development controller; what players get
// is no development build, has no advertisement network, and goes through the SDK-driven
// controller, whose interstitials never block the game.

#include <string>

#include <gtest/gtest.h>

#include "app/Options.h"
#include "app/Run.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/platform/DevelopmentPublisherSdk.h"
#include "engine/platform/NoAdsPublisherSdk.h"
#include "engine/platform/Platform.h"
#include "game/Ads/InterControllerAndroid.h"
#include "game/Ads/InterControllerEditor.h"
#include "game/Core/MainContextRoot.h"
#include "game/Managers/InterManager.h"
#include "ioc/Context.h"
#include "ioc/InjectionBinder.h"
#include "support/EngineTest.h"

namespace {

struct Seen {
    bool development = true;
    bool developmentSdk = false;
    bool noAdsSdk = false;
    bool editorController = false;
    bool sdkController = false;
    int continued = -1;
};

Seen RunAFewFrames() {
    app::Options options;
    options.headless = true;
    options.frames = 90;
    options.storePath = ":memory:";
    Seen seen;
    app::RunHooks hooks;
    hooks.onStart = [&](engine::Engine&) {
        seen.development = engine::Application::isDevelopment();
        seen.developmentSdk = dynamic_cast<engine::DevelopmentPublisherSdk*>(&engine::Platform::sdk()) != nullptr;
        seen.noAdsSdk = dynamic_cast<engine::NoAdsPublisherSdk*>(&engine::Platform::sdk()) != nullptr;
    };
    hooks.onFinish = [&](engine::Engine&) {
        game::MainContextRoot* root = game::MainContextRoot::Instance;
        if (!root || !root->context()) return;
        auto& inter = root->context()->injectionBinder().Get<game::InterManager>();
        seen.editorController = dynamic_cast<game::InterControllerEditor*>(inter.Controller()) != nullptr;
        seen.sdkController = dynamic_cast<game::InterControllerAndroid*>(inter.Controller()) != nullptr;
        seen.continued = 0;
        inter.ShowInter("ad_interstitial_pause", [&seen] { ++seen.continued; });
    };
    EXPECT_EQ(app::RunGame(options, hooks), 0);
    return seen;
}

TEST(BuildKind, TheRunChoosesTheSdkAndTheInterstitialControllerOfItsBuild) {
    const Seen seen = RunAFewFrames();
#if SKYSTRIKE_SHIPPING
    EXPECT_FALSE(seen.development);
    EXPECT_TRUE(seen.noAdsSdk);
    EXPECT_TRUE(seen.sdkController);
    // No interstitial is available: the game goes on inside the request.
    EXPECT_EQ(seen.continued, 1);
#else
    EXPECT_TRUE(seen.development);
    EXPECT_TRUE(seen.developmentSdk);
    EXPECT_TRUE(seen.editorController);
    // The development controller logs and closes at once.
    EXPECT_EQ(seen.continued, 1);
#endif
}

TEST(NoAdsPublisherSdk, OffersNothingAndARewardedVideoFailsInsideTheRequest) {
    engine::NoAdsPublisherSdk sdk;
    EXPECT_FALSE(sdk.IsPremium());
    EXPECT_FALSE(sdk.IsInterstitialAvailable("ad_interstitial_level_started", false));
    int closed = 0;
    sdk.ShowInterstitial("ad_interstitial_pause", [&] { ++closed; });
    EXPECT_EQ(closed, 1);
    int rewarded = 0;
    int failed = 0;
    sdk.ShowRewardedVideo("ad_rewarded_add_time", [&](bool success) { ++(success ? rewarded : failed); });
    EXPECT_EQ(rewarded, 0);
    EXPECT_EQ(failed, 1);
}

TEST(NoAdsPublisherSdk, ReportsAreWrittenToTheLog) {
    testsupport::LogCapture log;
    engine::NoAdsPublisherSdk sdk;
    sdk.ReportLevelCompleted("Level_2", 3, 120);
    sdk.ReportRewardedOffer("ad_rewarded_add_time", "");
    EXPECT_TRUE(log.Contains("[PublisherSdk] ReportLevelCompleted(Level_2, 3, 120)"));
    EXPECT_TRUE(log.Contains("[PublisherSdk] ReportRewardedOffer(ad_rewarded_add_time, \"\")"));
}

}  // namespace
