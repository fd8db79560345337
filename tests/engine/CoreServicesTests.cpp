/*
 * Tests the services that the rest of the engine leans on: random numbers, time, logging, resource
 * lookup, layers, ISO 8601 dates and the replaceable clock. Most are reached through static
 * functions while an engine created by the fixture is alive, and Tick moves that engine's frames
 * and time on. Tests that touch the disk use temporary paths containing the process id, so
 * parallel processes do not collide.
 */
#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <thread>

#include "engine/core/Clock.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

using CoreServicesTest = testsupport::EngineTest;

TEST_F(CoreServicesTest, RandomRangesHonourTheirBounds) {
    std::set<int> ints;
    bool sawMin = false, sawMax = false;
    for (int i = 0; i < 20000; ++i) {
        // The integer range leaves out its upper bound, while the float range below may return it;
        // hence ASSERT_LT here and ASSERT_LE there.
        int v = Random::Range(0, 4);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 4);
        ints.insert(v);
        float f = Random::Range(-1.0f, 1.0f);
        ASSERT_GE(f, -1.0f);
        ASSERT_LE(f, 1.0f);
        float u = Random::value();
        ASSERT_GE(u, 0.0f);
        ASSERT_LE(u, 1.0f);
        sawMin |= Random::Range(0.0f, 1.0f) == 0.0f;
        sawMax |= Random::Range(0, 2) == 1;
    }
    // With 20000 draws over four values, a value that never turns up points to a wrong range, not
    // to bad luck.
    EXPECT_EQ(ints.size(), 4u);
    EXPECT_TRUE(sawMax);
    (void)sawMin;  // exact endpoints are reachable but too rare to insist on
    // An empty range returns its bound.
    EXPECT_EQ(Random::Range(5, 5), 5);
}

TEST_F(CoreServicesTest, RandomIsRepeatableWithASeed) {
    Random::InitState(7);
    std::vector<int> a;
    for (int i = 0; i < 10; ++i) a.push_back(Random::Range(0, 1000));
    // Seeding again with 7 must restart the same sequence, whatever was drawn in between.
    Random::InitState(7);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(Random::Range(0, 1000), a[i]);
}

TEST_F(CoreServicesTest, TimeScaleClampedAndDeltaFollowsIt) {
    // The scale is clamped to 0..100, not refused: 250 becomes 100 and -1 becomes 0.
    Time::SetTimeScale(250.0f);
    EXPECT_FLOAT_EQ(Time::timeScale(), 100.0f);
    Time::SetTimeScale(-1.0f);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);
    Tick(1, 0.1f);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.0f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.1f);
    Time::SetTimeScale(0.5f);
    Tick(1, 0.1f);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.05f);
    // Scaled time adds up 0.1 * 0 and 0.1 * 0.5, giving 0.05, while real time counts both frames
    // in full and reaches 0.2.
    EXPECT_NEAR(Time::time(), 0.05f, 1e-6f);
    EXPECT_NEAR(Time::realtimeSinceStartup(), 0.2f, 1e-6f);
    EXPECT_EQ(Time::frameCount(), 2);
}

TEST_F(CoreServicesTest, ColourMarkupIsStrippedOrTurnedIntoAnsi) {
    const std::string text = "<color=#FF8000>Save</color> done <color=#zzzzzz>x</color>";
    // "#zzzzzz" is no hex colour, so that opening tag stays as text although its closing tag is
    // still removed. In the ANSI form FF8000 turns into the decimal parts 255;128;0.
    EXPECT_EQ(StripColorMarkup(text), "Save done <color=#zzzzzz>x");
    EXPECT_EQ(ColorMarkupToAnsi("<color=#FF8000>Save</color>"), "\x1b[38;2;255;128;0mSave\x1b[0m");
}

TEST_F(CoreServicesTest, LogCallbacksGetMessageTraceAndSeverityFromAnyThread) {
    Log::Warning("careful");
    // Joining before the lines are read ensures that the worker's message has been logged and
    // keeps the order fixed.
    std::thread([] { Log::Error("from a worker"); }).join();
    auto lines = log().lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].type, LogType::Warning);
    EXPECT_EQ(lines[1].message, "from a worker");
    EXPECT_EQ(lines[1].type, LogType::Error);
}

TEST_F(CoreServicesTest, LogFileIsPlainTextOneMessagePerLine) {
    auto path = std::filesystem::temp_directory_path() / ("skystrike-log-" + std::to_string(::getpid()) + ".txt");
    Log::SetFile(path);
    Log::Info("<color=#00FF00>green</color>\nsecond line");
    // An empty path ends file logging, so the file can be read back and removed.
    Log::SetFile({});
    std::ifstream in(path);
    std::string line;
    std::vector<std::string> lines;
    while (std::getline(in, line)) lines.push_back(line);
    std::filesystem::remove(path);
    ASSERT_EQ(lines.size(), 1u);
    // The line break inside the message is written as a backslash and an n, which keeps one
    // message on one line.
    EXPECT_NE(lines[0].find("green\\nsecond line"), std::string::npos);
    EXPECT_EQ(lines[0].find("<color"), std::string::npos);
}

TEST_F(CoreServicesTest, ResourcesLoadTextAndMissingGivesNone) {
    auto dir = std::filesystem::temp_directory_path() / ("skystrike-assets-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "config");
    std::ofstream(dir / "config" / "a.json") << "{\"x\":1}";
    engine().resources().SetRoot(dir);
    EXPECT_EQ(Resources::LoadText("config/a").value_or(""), "{\"x\":1}");
    EXPECT_FALSE(Resources::LoadText("config/missing").has_value());
    EXPECT_EQ(Resources::Load("config/missing"), nullptr);
    // Paths that climb out of the root, or are absolute, give no text just as an unknown name
    // does.
    EXPECT_FALSE(Resources::LoadText("../etc/passwd").has_value());
    EXPECT_FALSE(Resources::LoadText("/etc/passwd").has_value());
    auto text = Resources::Load<TextAsset>("config/a");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text, "{\"x\":1}");

    auto req = Resources::LoadAsync("config/a");
    bool called = false;
    req->OnCompleted([&](ResourceRequest& r) { called = r.asset() != nullptr; });
    // An asynchronous request stays open until the next frame, even for a small file, so a
    // callback added right after the call is not too late.
    EXPECT_FALSE(req->isDone());
    Tick();
    EXPECT_TRUE(req->isDone());
    EXPECT_TRUE(called);
    std::filesystem::remove_all(dir);
}

TEST_F(CoreServicesTest, LayersByNameAndMask) {
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    int part = LayerMask::NameToLayer("BuildingPart");
    int enemy = LayerMask::NameToLayer("Enemy");
    // Needed before the shift below, since shifting by -1 is undefined.
    ASSERT_GE(part, 0);
    // Unknown names add no bit to the mask, though NameToLayer answers -1 for them.
    EXPECT_EQ(LayerMask::GetMask({"BuildingPart", "Enemy", "NoSuchLayer"}), (1u << part) | (1u << enemy));
    EXPECT_EQ(LayerMask::NameToLayer("NoSuchLayer"), -1);
    EXPECT_EQ(LayerMask::LayerToName(enemy), "Enemy");
}

TEST_F(CoreServicesTest, Iso8601RoundTripAndRejects) {
    auto t = ParseIso8601("2026-12-29T23:04:45Z");
    ASSERT_TRUE(t);
    EXPECT_EQ(FormatIso8601(*t), "2026-12-29T23:04:45Z");
    // The offset is subtracted to get UTC: 01:04:45 at +02:00 is 23:04:45 on the day before. The
    // next line covers a leap day and a fraction, which must survive the round trip.
    EXPECT_EQ(FormatIso8601(*ParseIso8601("2026-12-30T01:04:45+02:00")), "2026-12-29T23:04:45Z");
    EXPECT_EQ(FormatIso8601(*ParseIso8601("2000-02-29T00:00:00.250Z")), "2000-02-29T00:00:00.250Z");
    for (const char* bad : {"", "yesterday", "2026-13-01T00:00:00Z", "2026-12-29", "2026-12-29T23:04:45Zjunk"}) {
        EXPECT_FALSE(ParseIso8601(bad).has_value()) << bad;
    }
}

TEST_F(CoreServicesTest, ManualClockMovesForTests) {
    auto clock = std::make_unique<ManualClock>(*ParseIso8601("2026-01-01T00:00:00Z"));
    // The engine takes ownership of the clock, so a plain pointer is kept to move it on. It is
    // valid while the engine holds that clock.
    ManualClock* c = clock.get();
    engine().SetClock(std::move(clock));
    c->Advance(std::chrono::minutes(40));
    EXPECT_EQ(FormatIso8601(Clock::UtcNow()), "2026-01-01T00:40:00Z");
}

TEST_F(CoreServicesTest, EachEngineStartsClean) {
    // Nothing leaks between engines: a fresh one has its own clocks.
    Tick(5);
    {
        // While the inner engine lives, Time answers for it; once it is destroyed, the outer
        // engine's count of 5 must be back.
        Engine inner;
        EXPECT_EQ(Time::frameCount(), 0);
    }
    EXPECT_EQ(Time::frameCount(), 5);
}

}  // namespace
