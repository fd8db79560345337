/*
 * Runs the whole game through app::RunGame and checks its exit code, its log, the files it writes
 * and the state it ends in. Most tests write a replay file, fill in app::Options and pass two
 * hooks. onStart begins a log capture and onFinish copies results out of the engine into locals,
 * which are checked after the run returns. Runs use the store path :memory:, and most are
 * headless. Tests that need a window or a GL context skip when the run reports that it cannot have
 * one.
 */
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>

#include "app/Options.h"
#include "app/Run.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/StbImage.h"
#include "engine/render/gl/GlRenderBackend.h"
#include "engine/platform/InputReplay.h"
#include "engine/platform/InputSystem.h"
#include "engine/storage/KeyValueStore.h"
#include "support/EngineTest.h"

namespace {

namespace fs = std::filesystem;

fs::path TempFile(const std::string& name) { return fs::temp_directory_path() / ("skystrike_run_" + std::to_string(::getpid()) + "_" + name); }

// The stream closes on return, so the text is on disk before a run opens the file.
void WriteFile(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

// A play of a few hundred frames: drags across the screen (the plane's steering), taps, and
// keyboard steering with A and D.
std::string ScriptedPlay() {
    // Each event is kept as its frame number beside its finished JSON text, so the list can be
    // sorted without parsing it again.
    std::vector<std::pair<int, std::string>> events;
    auto pointer = [&](int frame, const char* action, int x, int y) {
        events.emplace_back(frame, "{\"frame\": " + std::to_string(frame) + ", \"type\": \"pointer\", \"action\": \"" +
                                       action + "\", \"x\": " + std::to_string(x) + ", \"y\": " + std::to_string(y) + "}");
    };
    auto key = [&](int frame, const char* action, const char* name) {
        events.emplace_back(frame, "{\"frame\": " + std::to_string(frame) + ", \"type\": \"key\", \"action\": \"" +
                                       action + "\", \"key\": \"" + name + "\"}");
    };
    // Drags start at frames 60, 130, 200 and 270 and last 24 frames. Even ones go right, from x
    // 540 to 540 + 20 * 15 = 840, and odd ones go left to 240. All of them end at y 760, where the
    // last move already was, so the release adds no jump.
    for (int drag = 0; drag < 4; ++drag) {
        const int start = 60 + drag * 70;
        const int side = drag % 2 ? -1 : 1;
        pointer(start, "down", 540, 700);
        for (int i = 1; i <= 20; ++i) pointer(start + i, "move", 540 + side * i * 15, 700 + i * 3);
        pointer(start + 24, "up", 540 + side * 300, 760);
    }
    // The keys overlap the drags on purpose of the timing: A is released in frame 130 as the
    // second drag starts, and D is pressed in frame 200 together with the third.
    key(90, "down", "A");
    key(130, "up", "A");
    key(200, "down", "D");
    key(260, "up", "D");
    // A tap in the middle of the 1080 by 1920 screen. Its release in frame 331 is the script's
    // last event, a number the recording test depends on.
    pointer(330, "down", 540, 960);
    pointer(331, "up", 540, 960);
    // Keys were added after the drags, so the list needs sorting by frame. A stable sort keeps the
    // order of adding within a frame: in frame 130 the pointer goes down before A is released.
    std::stable_sort(events.begin(), events.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::string s = "{\"version\": 1, \"screen\": {\"width\": 1080, \"height\": 1920}, \"events\": [\n";
    // The comma goes before each event but the first, since JSON allows none after the last.
    for (size_t i = 0; i < events.size(); ++i) s += (i ? ",\n" : "") + events[i].second;
    return s + "\n]}\n";
}

// What a run leaves behind, for comparing two runs.
struct EndState {
    // Store entries, log lines and objects are flattened to text, so two runs can be compared as
    // plain vectors and a failure shows readable values. framesBuilt starts at -1, which differs
    // from the 0 expected of a headless run, so a finish hook that did not run is noticed.
    std::vector<std::string> store;
    std::vector<std::string> log;
    std::vector<std::string> objects;
    uint32_t nextRandom = 0;
    size_t objectCount = 0;
    size_t eventsReplayed = 0;
    long long framesBuilt = -1;
};

// Plays a replay headless for a fixed number of frames and returns what the run left. The result
// is filled inside onFinish, while the engine is still there to be asked.
EndState Play(const fs::path& replay, unsigned seed, int frames) {
    app::Options options;
    options.headless = true;
    options.storePath = ":memory:";
    options.seed = seed;
    options.frames = frames;
    options.replayPath = replay.string();
    EndState state;
    // Declared outside the hooks because one creates it and the other reads it.
    std::unique_ptr<testsupport::LogCapture> capture;
    app::RunHooks hooks;
    hooks.onStart = [&](engine::Engine&) { capture = std::make_unique<testsupport::LogCapture>(); };
    hooks.onFinish = [&](engine::Engine& engine) {
        for (const auto& e : engine.store().Entries()) {
            // An entry holds a number or a text; isInt tells which field counts.
            state.store.push_back(e.key + "=" + (e.isInt ? std::to_string(e.intValue) : e.text));
        }
        for (const auto& line : capture->lines()) {
            // The run's summary line and the first screen's line have wall-clock times in them.
            if (line.message.rfind("Skystrike: ", 0) == 0 || line.message.rfind("Interactive: ", 0) == 0) continue;
            state.log.push_back(line.message);
        }
        // The lines have been copied by now, so the capture can end before the objects are
        // gathered.
        capture.reset();
        std::vector<engine::GameObject*> all;
        engine.CollectAllObjects(true, all);
        for (engine::GameObject* go : all) {
            const glm::vec3 p = go->transform().position();
            char buffer[128];
            // Five decimals are compared, so smaller differences in position do not count. The
            // last number is 1 for an object active in the hierarchy and 0 otherwise. snprintf
            // cuts off a text too long for the buffer and does not overrun it.
            std::snprintf(buffer, sizeof buffer, " %.5f %.5f %.5f %d", static_cast<double>(p.x),
                          static_cast<double>(p.y), static_cast<double>(p.z), go->activeInHierarchy() ? 1 : 0);
            state.objects.push_back(go->name + buffer);
        }
        state.objectCount = engine.objectCount();
        // Drawing one more number shows where the generator stands. If two runs drew a different
        // count of numbers, their next ones would be expected to differ, even if all else looked
        // alike.
        state.nextRandom = static_cast<uint32_t>(engine.random()());
        state.eventsReplayed = engine.system<engine::InputReplay>().submitted();
        state.framesBuilt = engine.system<engine::RenderWorld>().framesBuilt();
    };
    // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
    // function that returns one.
    EXPECT_EQ(app::RunGame(options, hooks), 0);
    return state;
}

TEST(RunGame, AHeadlessReplayWithASeedIsDeterministic) {
    const fs::path replay = TempFile("determinism.json");
    WriteFile(replay, ScriptedPlay());
    // 400 frames run past the last event in frame 331, so the effects of the whole script have
    // time to show.
    const EndState a = Play(replay, 11, 400);
    const EndState b = Play(replay, 11, 400);
    // Another seed shows that the comparison sees a difference when there is one.
    const EndState other = Play(replay, 12, 400);
    fs::remove(replay);
    EXPECT_NE(a.nextRandom, other.nextRandom);
    // Four drags of 22 events (down, 20 moves, up) make 88; four key events and the tap's two
    // bring it to 94.
    EXPECT_EQ(a.eventsReplayed, 94u);
    EXPECT_EQ(a.framesBuilt, 0) << "headless: nothing draws, so no frame is built";
    // Two empty lists would compare equal, so the comparisons below prove something only if these
    // hold.
    EXPECT_FALSE(a.store.empty());
    EXPECT_FALSE(a.log.empty());
    EXPECT_FALSE(a.objects.empty());
    EXPECT_EQ(a.store, b.store);
    EXPECT_EQ(a.log, b.log);
    EXPECT_EQ(a.objects, b.objects);
    EXPECT_EQ(a.objectCount, b.objectCount);
    EXPECT_EQ(a.nextRandom, b.nextRandom);
}

// A headless run of a replay file holding `text`, which must be refused: code 2, no frame run,
// and the refusal (after "skystrike: replay refused: FILE") on stderr.
void ExpectRefusedReplay(const std::string& text, const std::string& refusal) {
    // One file per test: CTest runs the tests side by side.
    const fs::path replay =
        TempFile(std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".json");
    WriteFile(replay, text);
    app::Options options;
    options.headless = true;
    options.storePath = ":memory:";
    options.replayPath = replay.string();
    // Stays false only if the run is refused before onStart, which is how the test knows that no
    // frame ran.
    bool started = false;
    app::RunHooks hooks;
    hooks.onStart = [&](engine::Engine&) { started = true; };
    testing::internal::CaptureStderr();
    const int code = app::RunGame(options, hooks);
    // The capture is ended before the checks, so that their own output is not swallowed.
    const std::string err = testing::internal::GetCapturedStderr();
    fs::remove(replay);
    EXPECT_EQ(code, 2);
    EXPECT_FALSE(started);
    // The whole of stderr is compared, so an extra line fails too. The refusal text starts with a
    // colon and a line number, which follow directly on the file name.
    EXPECT_EQ(err, "skystrike: replay refused: " + replay.string() + refusal + "\n");
}

TEST(RunGame, ARefusedReplayEndsTheRunWithCode2) {
    ExpectRefusedReplay("{\"events\": [\n{\"frame\": 1, \"type\": \"key\", \"action\": \"down\", \"key\": \"Foo\"}]}",
                        ":2: event 1: unknown key 'Foo'");
}

// A time of 4e7 s once overflowed the frame count (the run ended at once, exit code 0).
TEST(RunGame, AReplayPastADayOfPlayIsRefusedWithCode2) {
    // At 60 frames a second, 4e7 s would be 2.4e9 frames, more than the 2147483647 a 32-bit int
    // can hold. The limit of 86400 s is 24 hours of 3600 s.
    ExpectRefusedReplay("{\"events\": [\n{\"time\": 4e7, \"type\": \"key\", \"action\": \"down\", \"key\": \"A\"}]}",
                        ":2: event 1: \"time\" 40000000.0 is past the longest replay (86400 s)");
}

TEST(RunGame, ARecordedRunReplaysToTheSameRecording) {
    // The script is played and recorded as first, then first is played and recorded as second. The
    // two recordings are compared with each other and not with the script, whose text is laid out
    // by hand.
    const fs::path script = TempFile("script.json");
    const fs::path first = TempFile("first.json");
    const fs::path second = TempFile("second.json");
    WriteFile(script, ScriptedPlay());
    // Both runs use the same seed; otherwise chance in the game could make them differ.
    auto run = [](const fs::path& replay, const fs::path& record) {
        app::Options options;
        options.headless = true;
        options.storePath = ":memory:";
        options.seed = 5;
        options.replayPath = replay.string();
        options.recordPath = record.string();
        return app::RunGame(options);
    };
    // Without --frames a headless replay ends with its last event's frame.
    ASSERT_EQ(run(script, first), 0);
    // The second run takes its length from the first recording, so this also shows that a
    // recording keeps its frame count.
    ASSERT_EQ(run(first, second), 0);
    auto read = [](const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    };
    const std::string a = read(first);
    const std::string b = read(second);
    // Removed before the checks, so the files go even when a check fails; the contents are already
    // in memory.
    for (const auto& p : {script, first, second}) fs::remove(p);
    // 331 is the frame of the tap's release, the last event of the script. On failure only the
    // start of the recording is printed.
    EXPECT_NE(a.find("\"frames\":331,"), std::string::npos) << a.substr(0, 200);
    EXPECT_EQ(a, b);
}

TEST(RunGame, AReplayStepsByItsRecordedFrameTimes) {
    const fs::path replay = TempFile("stepped.json");
    // Ten slow frames, then two of a sixtieth: the run lasts what the recording lasted.
    WriteFile(replay, "{\"steps\": [[0.05, 10], [0.016666668, 2]], \"events\": []}");
    app::Options options;
    options.headless = true;
    options.storePath = ":memory:";
    options.replayPath = replay.string();
    // Unlike in Play, the capture is not reset in onFinish. It lives to the end of the test and is
    // read after RunGame has returned.
    std::unique_ptr<testsupport::LogCapture> capture;
    double played = 0.0;
    app::RunHooks hooks;
    hooks.onStart = [&](engine::Engine&) { capture = std::make_unique<testsupport::LogCapture>(); };
    hooks.onFinish = [&](engine::Engine& engine) { played = engine.time().unscaledTime; };
    ASSERT_EQ(app::RunGame(options, hooks), 0);
    fs::remove(replay);
    // 10 * 0.05 + 2 * 0.016666668 = 0.533333336, which the log shows as 0.533333. The tolerance
    // allows for rounding while the twelve steps are added up. No frame limit is set and there are
    // no events, so the steps alone decide the length.
    EXPECT_NEAR(played, 10 * 0.05 + 2 * 0.016666668, 1e-6);
    EXPECT_TRUE(capture->Contains("Skystrike: 12 frames (0.533333 s of play)"));
}

TEST(RunGame, AWindowedRunPlaysItsFramesWithAReplayAlongside) {
    // An empty DISPLAY counts as no display, just like an unset one.
    const char* display = std::getenv("DISPLAY");
    const bool noDisplay = !(display && *display) && !std::getenv("WAYLAND_DISPLAY");
    // A video driver already chosen in the environment is left alone. The flag also remembers
    // whether the variables have to be removed again.
    const bool setDriver = noDisplay && !std::getenv("SDL_VIDEODRIVER");
    if (setDriver) {
        // SDL reads these when it starts, so they must be set before RunGame. They hold for the
        // whole process, which is why they are removed straight after the run.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    const fs::path replay = TempFile("windowed.json");
    // D goes down in frame 2 and is not released, so it must still be held when the run ends.
    WriteFile(replay, "{\"events\": [{\"frame\": 2, \"type\": \"key\", \"action\": \"down\", \"key\": \"D\"}]}");
    app::Options options;
    options.storePath = ":memory:";
    // The limit lies well past the replay's only event. Twenty frames at the end show that a
    // windowed run goes on after its replay is used up.
    options.frames = 20;
    options.width = 100;
    options.height = 160;
    options.replayPath = replay.string();
    std::unique_ptr<testsupport::LogCapture> capture;
    bool keyHeld = false;
    int frames = 0;
    glm::ivec2 screen(0);
    app::RunHooks hooks;
    hooks.onStart = [&](engine::Engine&) { capture = std::make_unique<testsupport::LogCapture>(); };
    hooks.onFinish = [&](engine::Engine& engine) {
        keyHeld = engine.system<engine::InputSystem>().keyHeld(engine::Key::D);
        frames = engine.time().frameCount;
        screen = {engine::Screen::width(), engine::Screen::height()};
    };
    testing::internal::CaptureStderr();
    const int code = app::RunGame(options, hooks);
    const std::string err = testing::internal::GetCapturedStderr();
    // Done before the skip and the assertion below, since both leave the test at once.
    if (setDriver) {
        unsetenv("SDL_VIDEODRIVER");
        unsetenv("SDL_AUDIODRIVER");
    }
    fs::remove(replay);
    // Exit code 3 means that no window could be had here, which says nothing about the game. Other
    // codes fail on the next line.
    if (code == 3) GTEST_SKIP() << "no window: " << err;
    ASSERT_EQ(code, 0) << err;
    EXPECT_EQ(frames, 20);
    EXPECT_TRUE(keyHeld);
    // Only a lower limit, because a window can have more pixels than the size asked for.
    EXPECT_GE(screen.x, 100);
    EXPECT_TRUE(capture->Contains("Skystrike: 20 frames"));
}

TEST(RunGame, AHeadlessScreenshotWritesAPngOfTheScreenSize) {
    const fs::path png = TempFile("shot.png");
    // The file is read back below, so one left by an earlier run must not stand in for it.
    fs::remove(png);
    app::Options options;
    options.headless = true;
    options.storePath = ":memory:";
    options.seed = 1;
    options.width = 90;
    options.height = 160;
    options.screenshotPath = png.string();
    options.screenshotFrame = 3;
    // F3 pressed by the replay turns the renderer's statistics on.
    const fs::path replay = TempFile("stats.json");
    // The key goes down in frame 1, ahead of the picture in frame 3, so the statistics are on by
    // the time the run ends.
    WriteFile(replay, "{\"events\": [{\"frame\": 1, \"type\": \"key\", \"action\": \"down\", \"key\": \"F3\"}]}");
    options.replayPath = replay.string();
    std::unique_ptr<testsupport::LogCapture> capture;
    int framesRun = 0;
    bool showStats = false;
    long long framesBuilt = -1;
    app::RunHooks hooks;
    hooks.onStart = [&](engine::Engine&) { capture = std::make_unique<testsupport::LogCapture>(); };
    hooks.onFinish = [&](engine::Engine& engine) {
        framesRun = engine.time().frameCount;
        framesBuilt = engine.system<engine::RenderWorld>().framesBuilt();
        // The cast gives null when the backend is not the GL one. showStats then stays false and
        // the check below fails, so the test also proves that GL did the drawing.
        auto* gl = dynamic_cast<engine::gl::GlRenderBackend*>(&engine.system<engine::RenderWorld>().backend());
        showStats = gl && gl->showStats;
    };
    testing::internal::CaptureStderr();
    const int code = app::RunGame(options, hooks);
    const std::string err = testing::internal::GetCapturedStderr();
    fs::remove(replay);
    // Skips only when the screenshot could not be rendered for want of a context. If a context
    // exists but the renderer does not start, that is a real failure, so this message is kept out
    // of the skip and the assertion below reports it.
    if (code == 3 && err.find("cannot render the screenshot: ") != std::string::npos &&
        err.find("the GL renderer does not start") == std::string::npos) {
        GTEST_SKIP() << "no GL context: " << err;
    }
    ASSERT_EQ(code, 0) << err;
    EXPECT_EQ(framesRun, 3);  // no frame limit: the run ends with its picture
    EXPECT_EQ(framesBuilt, 3) << "GL draws every frame of a screenshot run";
    EXPECT_TRUE(showStats);
    // A size of 90x160 gives a picture of 180x320, twice as large each way.
    EXPECT_TRUE(capture->Contains("Screenshot written: " + png.string() + " (180x320)"));
    // PNG signature, then the IHDR chunk with the width and height, big-endian.
    std::ifstream in(png, std::ios::binary);
    // 24 bytes hold the signature (8), the chunk's length (4) and type (4), then the width at
    // offset 16 and the height at 20.
    std::vector<unsigned char> head(24);
    in.read(reinterpret_cast<char*>(head.data()), 24);
    // The stream is false both when the file did not open and when it was shorter than 24 bytes.
    ASSERT_TRUE(in) << "no PNG at " << png;
    const std::vector<unsigned char> signature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    EXPECT_EQ(std::vector<unsigned char>(head.begin(), head.begin() + 8), signature);
    auto be32 = [&](size_t at) {
        // Each byte is widened before the shift, so a high byte cannot run into the sign bit of an
        // int. The height 320 is stored as 0, 0, 1, 64, which gives 256 + 64.
        return (uint32_t{head[at]} << 24) | (uint32_t{head[at + 1]} << 16) | (uint32_t{head[at + 2]} << 8) | head[at + 3];
    };
    EXPECT_EQ(be32(16), 180u);
    EXPECT_EQ(be32(20), 320u);
    fs::remove(png);
}

TEST(RunGame, AnAdvertisementCardCoversTheScreenOfAScreenshot) {
    const fs::path png = TempFile("ad.png");
    fs::remove(png);
    // The options come through the parser here, so the path from --sdk to the card is tested as a
    // whole. The card is asked to last 5 seconds; at 60 frames a second, frame 30 is only half a
    // second in.
    auto parsed = app::ParseOptions({"--headless", "--store", ":memory:", "--seed", "3", "--size", "90x160",
                                     "--sdk", "show=ad_interstitial_pause,delay=5", "--screenshot", png.string(),
                                     "--at-frame", "30"});
    ASSERT_EQ(parsed.error, "");
    testing::internal::CaptureStderr();
    const int code = app::RunGame(parsed.options);
    const std::string err = testing::internal::GetCapturedStderr();
    if (code == 3 && err.find("cannot render the screenshot: ") != std::string::npos &&
        err.find("the GL renderer does not start") == std::string::npos) {
        GTEST_SKIP() << "no GL context: " << err;
    }
    ASSERT_EQ(code, 0) << err;
    std::ifstream in(png, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const engine::DecodedImage image = engine::DecodeImageRgba(bytes);
    ASSERT_EQ(image.error, "");
    // The dark backdrop everywhere but on the card's lettering, which stands out light.
    size_t dark = 0;
    size_t light = 0;
    // Judges each pixel by its strongest channel, so a saturated colour is not taken for dark: 0,
    // 0, 220 counts as light. Values from 40 to 200 count as neither.
    for (size_t i = 0; i + 3 < image.rgba.size(); i += 4) {
        const int brightest = std::max({image.rgba[i], image.rgba[i + 1], image.rgba[i + 2]});
        if (brightest < 40) ++dark;
        if (brightest > 200) ++light;
    }
    const size_t pixels = image.rgba.size() / 4;
#if SKYSTRIKE_SHIPPING
    // What players get has no advertisement network: --sdk asks for nothing, the game shows.
    EXPECT_LT(dark, pixels / 2);
#else
    // More than nine tenths must be dark. With 180 by 320 pixels, that is over 51840 of 57600. The
    // light pixels prove that there is lettering and not just a black picture.
    EXPECT_GT(dark, pixels * 9 / 10);
    EXPECT_GT(light, size_t{20});
#endif
    fs::remove(png);
}

// A panel asked for on the command line opens over the level once its HUD is up, and only once.
TEST(RunGame, APanelAskedForOnTheCommandLineOpensOverTheLevel) {
    // The panel can open only after the level and its HUD are there, so the run gets 120 frames to
    // reach that point.
    const app::ParseResult parsed =
        app::ParseOptions({"--headless", "--store", ":memory:", "--frames", "120", "--open-panel", "PausePanel"});
    ASSERT_TRUE(parsed.error.empty()) << parsed.error;
    bool pauseOpen = false;
    bool hudOpen = false;
    int loads = 0;
    std::unique_ptr<testsupport::LogCapture> capture;
    app::RunHooks hooks;
    hooks.onStart = [&](engine::Engine&) { capture = std::make_unique<testsupport::LogCapture>(); };
    hooks.onFinish = [&](engine::Engine&) {
        // Scenes are looked up while the run is still alive and the answers copied out. Both must
        // be loaded, as the panel lies over the level's HUD and does not replace it.
        pauseOpen = engine::SceneManager::GetSceneByName("PausePanel").isLoaded();
        hudOpen = engine::SceneManager::GetSceneByName("GamePanel").isLoaded();
        // Adds 1 for a line that holds the message and 0 for others. A request repeated while the
        // panel is loading or open would show up here.
        for (const auto& line : capture->lines()) loads += line.message.find("Multiple scene load") != std::string::npos;
        capture.reset();
    };
    ASSERT_EQ(app::RunGame(parsed.options, hooks), 0);
    EXPECT_TRUE(pauseOpen);
    EXPECT_TRUE(hudOpen);
    EXPECT_EQ(loads, 0) << "asked for once";
}

}  // namespace
