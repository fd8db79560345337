/*
 * Checks what app::ParseOptions makes of an argument list and that app::UsageText names the SDK
 * keys. The parser returns a result with an error string and an options struct. An empty error
 * means success, so tests of good input assert that first and then read the options. Tests of bad
 * input compare the whole error text, which makes the wording part of the contract. The larger
 * sets are tables of rows run through one loop.
 */
#include <gtest/gtest.h>

#include "app/Options.h"

namespace {

TEST(OptionsTest, HeadlessRunOptions) {
    // The list starts at the first real argument, without the program name. An option's value is
    // the separate string that follows it.
    auto r = app::ParseOptions({"--headless", "--frames", "120", "--fixed-dt", "0.02", "--store", "/tmp/s.db",
                                "--seed", "42", "--utc-now", "2026-12-29T12:00:00Z", "--size", "720x1280"});
    // ASSERT ends the test here, because the fields below mean nothing after a refused parse.
    ASSERT_EQ(r.error, "");
    EXPECT_TRUE(r.options.headless);
    EXPECT_EQ(r.options.frames, 120);
    EXPECT_DOUBLE_EQ(r.options.fixedDt, 0.02);
    EXPECT_EQ(r.options.storePath, "/tmp/s.db");
    EXPECT_EQ(r.options.seed, 42u);
    EXPECT_EQ(r.options.utcNow, "2026-12-29T12:00:00Z");
    EXPECT_EQ(r.options.width, 720);
    EXPECT_EQ(r.options.height, 1280);
}

TEST(OptionsTest, RecordReplayAndScreenshotOptions) {
    // --at-frame is accepted here because --screenshot comes with it; on its own it is refused, as
    // the table of bad input shows. The replay and record paths must differ for the same reason.
    auto r = app::ParseOptions({"--replay", "in.json", "--record", "out.json", "--screenshot", "shot.png", "--at-frame",
                                "30", "--showcase"});
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.options.replayPath, "in.json");
    EXPECT_EQ(r.options.recordPath, "out.json");
    EXPECT_EQ(r.options.screenshotPath, "shot.png");
    EXPECT_EQ(r.options.screenshotFrame, 30);
    EXPECT_TRUE(r.options.showcase);
    // Asking for a replay or a screenshot does not imply a headless run.
    EXPECT_FALSE(r.options.headless);
}

TEST(OptionsTest, StoreCommand) {
    // The leading word store selects the command and is not kept: storeCommand begins with the
    // verb. The later --store is still read as an option, so x.db ends up in storePath and not
    // among the command's words.
    auto r = app::ParseOptions({"store", "set", "SaveData", "{}", "--store", "x.db"});
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.options.storeCommand, (std::vector<std::string>{"set", "SaveData", "{}"}));
    EXPECT_EQ(r.options.storePath, "x.db");
}

TEST(OptionsTest, BadInputIsRefusedWithAReason) {
    // Rows cover a missing value, a malformed one, one out of range and options that conflict. For
    // example, 1e999 is written as a number but is too large for a double, so it gets the same
    // message as zero or a word would.
    struct Case {
        std::vector<std::string> args;
        std::string error;
    } cases[] = {
        {{"--frames"}, "--frames needs a whole number of frames"},
        {{"--frames", "ten"}, "--frames needs a whole number of frames"},
        {{"--frames", "-3"}, "--frames needs a whole number of frames"},
        {{"--fixed-dt", "0"}, "--fixed-dt needs a positive number of seconds"},
        {{"--seconds", "1e999"}, "--seconds needs a positive number of seconds"},
        {{"--size", "540"}, "--size needs WIDTHxHEIGHT, e.g. 540x960"},
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"--frames", "1", "--seconds", "2"}, "--frames and --seconds exclude each other"},
        {{"store"}, "store: missing verb (dump, get, set or delete)"},
        {{"--screenshot", "a.png", "--at-frame", "0"}, "--at-frame counts from 1 (the first frame drawn)"},
        {{"--at-frame", "5"}, "--at-frame needs --screenshot FILE"},
        {{"--replay", "a.json", "--record", "a.json"}, "--record would overwrite the --replay file"},
        {{"--replay"}, "--replay needs a value"},
        {{"--open-panel", "Lobby"}, "--open-panel needs the scene name of a panel, e.g. WinPanel or PausePanel"},
        {{"--open-panel", "LoadingScene"}, "--open-panel needs the scene name of a panel, e.g. WinPanel or PausePanel"},
        {{"--open-panel"}, "--open-panel needs the scene name of a panel, e.g. WinPanel or PausePanel"},
    };
    // EXPECT lets the loop go on after a mismatch, so one run reports all rows that fail.
    for (const auto& c : cases) EXPECT_EQ(app::ParseOptions(c.args).error, c.error);
}

TEST(OptionsTest, SdkAnswersAreSetFromTheCommandLine) {
    // The first row passes no arguments and so pins the defaults. The other rows change a few keys
    // and repeat the default values for the rest, which shows that setting one key leaves its
    // neighbours alone. When a key is repeated the last value wins: premium=1,premium=0 ends as
    // false. A second --sdk adds to the first and does not reset it.
    struct Case {
        std::vector<std::string> args;
        engine::DevelopmentSdkSettings sdk;
        std::string show;
    } cases[] = {
        {{}, {.premium = false, .interstitialAvailable = true, .rewardedSucceeds = true, .adSeconds = 2.0f}, ""},
        {{"--sdk", "rewarded=fail,premium=1"},
         {.premium = true, .interstitialAvailable = true, .rewardedSucceeds = false, .adSeconds = 2.0f},
         ""},
        {{"--sdk", "interstitial=none,delay=0"},
         {.premium = false, .interstitialAvailable = false, .rewardedSucceeds = true, .adSeconds = 0.0f},
         ""},
        {{"--sdk", "premium=1,premium=0,rewarded=fail,rewarded=ok,interstitial=none,interstitial=available"},
         {.premium = false, .interstitialAvailable = true, .rewardedSucceeds = true, .adSeconds = 2.0f},
         ""},
        {{"--sdk", "delay=0.75", "--sdk", "show=ad_rewarded_add_time"},
         {.premium = false, .interstitialAvailable = true, .rewardedSucceeds = true, .adSeconds = 0.75f},
         "ad_rewarded_add_time"},
    };
    for (const auto& c : cases) {
        auto r = app::ParseOptions(c.args);
        // Names the failing row by its last argument. The empty check is needed because back() on
        // an empty vector is undefined.
        SCOPED_TRACE(c.args.empty() ? "defaults" : c.args.back());
        ASSERT_EQ(r.error, "");
        EXPECT_EQ(r.options.sdk.premium, c.sdk.premium);
        EXPECT_EQ(r.options.sdk.interstitialAvailable, c.sdk.interstitialAvailable);
        EXPECT_EQ(r.options.sdk.rewardedSucceeds, c.sdk.rewardedSucceeds);
        EXPECT_FLOAT_EQ(r.options.sdk.adSeconds, c.sdk.adSeconds);
        EXPECT_EQ(r.options.sdkShow, c.show);
    }
}

TEST(OptionsTest, BadSdkAnswersAreRefusedWithOneLine) {
    // Errors about the shape of a pair or an unknown key end with this list. Errors about a bad
    // value name the accepted values instead and leave it out.
    const std::string keys = " (keys: premium, interstitial, rewarded, delay, show)";
    struct Case {
        std::vector<std::string> args;
        std::string error;
    } cases[] = {
        {{"--sdk"}, "--sdk needs key=value pairs separated by commas" + keys},
        {{"--sdk", ""}, "--sdk needs key=value pairs separated by commas" + keys},
        {{"--sdk", "volume=3"}, "--sdk: unknown key 'volume'" + keys},
        {{"--sdk", "Premium=1"}, "--sdk: unknown key 'Premium'" + keys},
        {{"--sdk", "premium"}, "--sdk: 'premium' is not key=value" + keys},
        {{"--sdk", "premium=1,"}, "--sdk: '' is not key=value" + keys},
        {{"--sdk", "premium=yes"}, "--sdk premium takes 0 or 1, not 'yes'"},
        {{"--sdk", "premium="}, "--sdk premium takes 0 or 1, not ''"},
        {{"--sdk", "interstitial=maybe"}, "--sdk interstitial takes available or none, not 'maybe'"},
        {{"--sdk", "rewarded=ok,rewarded=true"}, "--sdk rewarded takes ok or fail, not 'true'"},
        {{"--sdk", "delay=-1"}, "--sdk delay takes seconds of 0 or more, not '-1'"},
        {{"--sdk", "delay=soon"}, "--sdk delay takes seconds of 0 or more, not 'soon'"},
        {{"--sdk", "delay=1e999"}, "--sdk delay takes seconds of 0 or more, not '1e999'"},
        {{"--sdk", "delay=nan"}, "--sdk delay takes seconds of 0 or more, not 'nan'"},
        {{"--sdk", "show="}, "--sdk show takes a placement name, not ''"},
    };
    for (const auto& c : cases) {
        const std::string error = app::ParseOptions(c.args).error;
        EXPECT_EQ(error, c.error);
        // The error must stay on one line, even where it quotes the user's own text.
        EXPECT_EQ(error.find('\n'), std::string::npos);
    }
}

TEST(OptionsTest, TheUsageNamesTheSdkKeys) {
    const std::string usage = app::UsageText();
    for (const char* key : {"--sdk", "premium=0|1", "interstitial=available|none", "rewarded=ok|fail", "delay=SECONDS",
                            "show=PLACEMENT"}) {
        // Checks that the keys and their value forms appear, not their order or layout, so the
        // usage text can be rearranged freely.
        EXPECT_NE(usage.find(key), std::string::npos) << key;
    }
}

}  // namespace
