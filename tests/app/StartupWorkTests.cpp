#include <filesystem>
#include <memory>
#include <vector>
#include <string>

#include <unistd.h>

#include <gtest/gtest.h>

#include "app/Options.h"
#include "app/Run.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Font.h"
#include "support/CaseName.h"
#include "support/EngineTest.h"

namespace {

namespace fs = std::filesystem;

struct StartCase {
    const char* name;
    // SaveData of the store; empty: a first start (straight into level 1).
    const char* save;
    const char* screen;  // the first screen that takes input
};

// Lines that start with `prefix`.
int Count(const std::vector<testsupport::LogCapture::Line>& lines, const std::string& prefix) {
    int n = 0;
    for (const auto& l : lines) n += l.message.rfind(prefix, 0) == 0 ? 1 : 0;
    return n;
}

class HeadlessStartup : public ::testing::TestWithParam<StartCase> {};

// A headless start plays the theme and loads every sound, but with no output nothing needs a
// sample or a glyph: no sound is decoded and no font file read, up to the first screen and on.
TEST_P(HeadlessStartup, DecodesNoSoundAndLoadsNoFontAndSaysWhenItTakesInput) {
    const StartCase& c = GetParam();
    const fs::path store = fs::temp_directory_path() / ("skystrike_startup_" + std::to_string(::getpid()) + c.name + ".db");
    fs::remove(store);
    if (*c.save) {
        auto kv = engine::KeyValueStore::OpenFile(store);
        kv->SetString("SaveData", c.save);
        ASSERT_TRUE(kv->Save());
    }
    const int decodes = engine::AudioClip::decodeCount();
    const int fonts = engine::Font::filesLoaded();
    app::Options options;
    options.headless = true;
    options.storePath = *c.save ? store.string() : ":memory:";
    options.exitWhenInteractive = true;
    options.frames = 600;  // a start-up that never gets there fails below rather than hanging
    bool sawScreen = false;
    // The log lives with the run's engine.
    std::unique_ptr<testsupport::LogCapture> capture;
    std::vector<testsupport::LogCapture::Line> lines;
    app::RunHooks hooks;
    hooks.onStart = [&](engine::Engine&) { capture = std::make_unique<testsupport::LogCapture>(); };
    hooks.onFinish = [&](engine::Engine&) {
        lines = capture->lines();
        capture.reset();
        sawScreen = engine::SceneManager::GetSceneByName(std::string(c.screen) == "lobby" ? "LobbyPanel" : "GamePanel").isLoaded();
    };
    EXPECT_EQ(app::RunGame(options, hooks), 0);
    fs::remove(store);

    EXPECT_TRUE(sawScreen);
    EXPECT_EQ(Count(lines, std::string("Interactive: ") + c.screen + " after "), 1);
    EXPECT_EQ(Count(lines, "Skystrike: 600 frames"), 0) << "it never took input";
    EXPECT_EQ(engine::AudioClip::decodeCount(), decodes);
    EXPECT_EQ(engine::Font::filesLoaded(), fonts);
    for (const auto& l : lines) EXPECT_NE(l.type, engine::LogType::Error) << l.message;
}

INSTANTIATE_TEST_SUITE_P(
    Starts, HeadlessStartup,
    ::testing::Values(StartCase{"Lobby", R"({"progress":{"level":1,"game_num":1,"completedTutorials":["Main"]}})", "lobby"},
                      StartCase{"FirstStart", "", "level"}),
    [](const auto& param) { return std::string(param.param.name); });

// Without the option the run goes on past the first screen, which it names once.
TEST(HeadlessStartupRun, WithoutTheOptionTheRunGoesOnAndSaysItOnce) {
    app::Options options;
    options.headless = true;
    options.storePath = ":memory:";
    options.frames = 120;
    std::unique_ptr<testsupport::LogCapture> capture;
    std::vector<testsupport::LogCapture::Line> lines;
    app::RunHooks hooks;
    hooks.onStart = [&](engine::Engine&) { capture = std::make_unique<testsupport::LogCapture>(); };
    hooks.onFinish = [&](engine::Engine&) {
        lines = capture->lines();
        capture.reset();
    };
    EXPECT_EQ(app::RunGame(options, hooks), 0);
    EXPECT_EQ(Count(lines, "Interactive: level after "), 1);
    EXPECT_EQ(Count(lines, "Skystrike: 120 frames"), 1);
}

}  // namespace
