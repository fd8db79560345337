#include <gtest/gtest.h>

#include "app/Options.h"

namespace {

TEST(OptionsTest, HeadlessRunOptions) {
    auto r = app::ParseOptions({"--headless", "--frames", "120", "--fixed-dt", "0.02", "--store", "/tmp/s.db",
                                "--seed", "42", "--utc-now", "2026-12-29T12:00:00Z", "--size", "720x1280"});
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
    auto r = app::ParseOptions({"--replay", "in.json", "--record", "out.json", "--screenshot", "shot.png", "--at-frame",
                                "30", "--showcase"});
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.options.replayPath, "in.json");
    EXPECT_EQ(r.options.recordPath, "out.json");
    EXPECT_EQ(r.options.screenshotPath, "shot.png");
    EXPECT_EQ(r.options.screenshotFrame, 30);
    EXPECT_TRUE(r.options.showcase);
    EXPECT_FALSE(r.options.headless);
}

TEST(OptionsTest, StoreCommand) {
    auto r = app::ParseOptions({"store", "set", "SaveData", "{}", "--store", "x.db"});
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.options.storeCommand, (std::vector<std::string>{"set", "SaveData", "{}"}));
    EXPECT_EQ(r.options.storePath, "x.db");
}

TEST(OptionsTest, BadInputIsRefusedWithAReason) {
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
    };
    for (const auto& c : cases) EXPECT_EQ(app::ParseOptions(c.args).error, c.error);
}

}  // namespace
