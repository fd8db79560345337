/*
 * Checks the JSON form of recorded input and the two engine systems around it.
 * InputRecording::Parse turns text into events or a one-line reason, InputRecorder collects the
 * delivered events with the length of each frame, and InputReplay feeds a recording back in. The
 * parsing tests need no engine and compare refusals whole, wording included. The fixture tests
 * drive frames by hand with Tick, and an event's frame number counts those ticks from 1: what is
 * submitted between two ticks belongs to the later one.
 */
#include <filesystem>
#include <fstream>
#include <limits>
#include <ostream>
#include <string>

#include <unistd.h>

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Input.h"
#include "engine/platform/InputRecorder.h"
#include "engine/platform/InputRecording.h"
#include "engine/platform/InputReplay.h"
#include "engine/platform/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "support/EngineTest.h"

namespace {

using engine::InputEvent;
using engine::InputRecording;
using engine::Key;

std::string ParseError(const std::string& text) {
    // The error is read only when parsing fails. A text that is wrongly let through gives
    // "accepted", which matches no expected reason and so fails the comparison.
    std::string error;
    auto rec = InputRecording::Parse(text, "replay.json", &error);
    return rec ? "accepted" : error;
}

TEST(InputRecording, MalformedFilesAreRefusedWithLineAndReason) {
    struct Case {
        std::string text;
        std::string error;
    } cases[] = {
        {"{\"events\": [\n  {\"frame\": 1,\n   \"type\": \"key\" \"action\": \"down\"}]}",
         "replay.json:3:25: not JSON: syntax error while parsing object - unexpected string literal; expected '}'"},
        {"", "replay.json:1:1: not JSON: syntax error while parsing value - unexpected end of input; expected '[', "
             "'{', or a literal"},
        {"[]", "replay.json:1: expected an object with an \"events\" array"},
        {"{\"version\": 1}", "replay.json:1: no \"events\" array"},
        {"{\"version\": 2, \"events\": []}", "replay.json:1: unsupported \"version\" 2 (this build reads 1)"},
        {"{\"events\": [], \"seed\": 3}", "replay.json:1: unknown member 'seed' (version, screen, frames, steps, events)"},
        {"{\"events\": [\n{\"frame\": 1, \"type\": \"key\", \"action\": \"down\", \"key\": \"A\"},\n\n"
         "{\"frame\": 2, \"type\": \"key\", \"action\": \"down\", \"key\": \"Foo\"}\n]}",
         "replay.json:4: event 2: unknown key 'Foo'"},
        {"{\"events\": [\n{\"frame\": -3, \"type\": \"key\", \"action\": \"down\", \"key\": \"A\"}]}",
         "replay.json:2: event 1: \"frame\" must be a whole number, 0 or more"},
        {"{\"events\": [{\"frame\": 1.5, \"type\": \"text\", \"text\": \"a\"}]}",
         "replay.json:1: event 1: \"frame\" must be a whole number, 0 or more"},
        {"{\"events\": [\n {\"frame\": 1, \"type\": \"touch\", \"action\": \"down\"}]}",
         "replay.json:2: event 1: unknown type 'touch' (pointer, key, text)"},
        {"{\"events\": [{\"type\": \"text\", \"text\": \"a\"}]}", "replay.json:1: event 1: needs a \"frame\" (or a \"time\")"},
        {"{\"events\": [{\"frame\": 1, \"type\": \"pointer\", \"action\": \"press\", \"x\": 1, \"y\": 2}]}",
         "replay.json:1: event 1: unknown pointer action 'press' (down, move, up)"},
        {"{\"events\": [{\"frame\": 1, \"type\": \"pointer\", \"action\": \"down\", \"x\": 1}]}",
         "replay.json:1: event 1: a pointer event needs numbers \"x\" and \"y\" (screen pixels, origin bottom left)"},
        {"{\"events\": [{\"fram\": 1, \"type\": \"text\", \"text\": \"a\"}]}", "replay.json:1: event 1: unknown member 'fram'"},
        {"{\"events\": [\n{\"frame\": 9, \"type\": \"text\", \"text\": \"a\"},\n{\"frame\": 4, \"type\": \"text\", "
         "\"text\": \"b\"}]}",
         "replay.json:3: event 2: frame 4 comes before the previous frame 9"},
        // A brace inside a string does not shift the lines of the events after it.
        {"{\"events\": [\n{\"frame\": 1, \"type\": \"text\", \"text\": \"{\\\"\"},\n{\"frame\": 2, \"type\": \"key\", "
         "\"action\": \"up\"}]}",
         "replay.json:3: event 2: a key event needs a \"key\" name such as \"A\" or \"Escape\""},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseError(c.text), c.error) << c.text;
}

TEST(InputRecording, HandWrittenEventsReadAsWritten) {
    std::string error;
    auto rec = InputRecording::Parse(
        R"({"version": 1, "screen": {"width": 540, "height": 960}, "frames": 90, "events": [
            {"frame": 12, "time": 0.2, "type": "pointer", "action": "down", "x": 270, "y": 400.5},
            {"time": 0.5, "type": "key", "action": "repeat", "key": "Backspace"},
            {"frame": 40, "type": "text", "text": "Ace"}]})",
        "hand.json", &error);
    ASSERT_TRUE(rec) << error;
    EXPECT_EQ(rec->screen, glm::ivec2(540, 960));
    EXPECT_EQ(rec->frames, 90);
    ASSERT_EQ(rec->events.size(), 3u);
    // The expected event is built by hand with both frame and time, since the comparison covers
    // the whole event. 400.5 has an exact float value, so no tolerance is needed.
    InputEvent down = InputEvent::PointerAt(InputEvent::Action::Down, {270, 400.5f});
    down.frame = 12;
    down.time = 0.2;
    EXPECT_EQ(rec->events[0], down);
    EXPECT_EQ(rec->events[1].key, Key::Backspace);
    // An event given only a time keeps frame -1, which marks it as waiting for the clock and not
    // for a frame.
    EXPECT_EQ(rec->events[1].frame, -1);
    EXPECT_EQ(rec->events[2].text, "Ace");
    // A stated frame count decides the length, even though the last event comes at frame 40.
    EXPECT_EQ(rec->LastFrame(1.0 / 60.0), 90);
    rec->frames.reset();
    // Without that count the latest event decides. At 1/60 s a step, 0.5 s falls near frame 30, so
    // the text at frame 40 is the last.
    EXPECT_EQ(rec->LastFrame(1.0 / 60.0), 40);
}

// Replays a tester may hand in; each is refused before the first frame with one line, not run.
struct HostileReplay {
    // Becomes part of the test's name, so it must be unique and hold only letters, digits or
    // underscores.
    const char* name;
    std::string text;
    std::string error;  // the whole refusal
};

// GoogleTest finds this overload by the argument's type and uses it to print the parameter.
// Without it the output would show the raw bytes of the struct.
void PrintTo(const HostileReplay& c, std::ostream* os) { *os << c.name; }

std::string Event(const std::string& timing) {
    return "{\"events\": [\n{" + timing + ", \"type\": \"key\", \"action\": \"down\", \"key\": \"A\"}]}";
}

class HostileReplayTest : public ::testing::TestWithParam<HostileReplay> {};

// The refusal stays short however long the input is, because quoted values are cut after 100
// bytes. The version case has 1 + 120 + 120 + 1 = 242 bytes, of which the message shows the first
// bracket and 99 more, then the full size.
TEST_P(HostileReplayTest, IsRefusedWithOneBoundedLine) { EXPECT_EQ(ParseError(GetParam().text), GetParam().error); }

// The limits hang together: a day is 86400 s, and at 60 frames a second that makes 5184000 frames.
// Step counts are added up, so 5000000 + 184001 is refused at the second pair although neither is
// too large alone. For nesting, the outer object is level 1 and the first bracket stands at column
// 21, so the 128th bracket, at column 148, opens level 129. The pointer's 1e300 fits a double but
// not a float.
INSTANTIATE_TEST_SUITE_P(
    Replays, HostileReplayTest,
    ::testing::Values(
        HostileReplay{"TimeNoDoubleHolds", Event("\"time\": 1e999"), "replay.json:2:10: number overflow parsing '1e999'"},
        HostileReplay{"NegativeTimeNoDoubleHolds", Event("\"time\": -1e999"),
                      "replay.json:2:10: number overflow parsing '-1e999'"},
        HostileReplay{"TimePastADayOfPlay", Event("\"time\": 4e7"),
                      "replay.json:2: event 1: \"time\" 40000000.0 is past the longest replay (86400 s)"},
        HostileReplay{"TimeJustPastADay", Event("\"time\": 86400.5"),
                      "replay.json:2: event 1: \"time\" 86400.5 is past the longest replay (86400 s)"},
        HostileReplay{"FramePast64Bits", Event("\"frame\": 18446744073709551615"),
                      "replay.json:2: event 1: \"frame\" 18446744073709551615 is past the longest replay (5184000 "
                      "frames)"},
        HostileReplay{"FramesPastADayOfPlay", "{\"frames\": 5184001, \"events\": []}",
                      "replay.json:1: \"frames\" 5184001 is past the longest replay (5184000 frames)"},
        HostileReplay{"PointerPastFloatRange",
                      "{\"events\": [{\"frame\": 1, \"type\": \"pointer\", \"action\": \"down\", \"x\": 1e300, \"y\": 2}]}",
                      "replay.json:1: event 1: a pointer event needs numbers \"x\" and \"y\" (screen pixels, origin "
                      "bottom left)"},
        HostileReplay{"NestedPastTheDepthLimit",
                      "{\"events\": [], \"x\": " + std::string(100000, '[') + std::string(100000, ']') + ", \"y\": 1}",
                      "replay.json:1:148: nested deeper than 128 levels"},
        HostileReplay{"VersionValueIsQuotedCut",
                      "{\"version\": [" + std::string(120, '[') + std::string(120, ']') + "], \"events\": []}",
                      "replay.json:1: unsupported \"version\" [" + std::string(99, '[') +
                          "… (cut; 242 bytes in all) (this build reads 1)"},
        HostileReplay{"LongUnknownMemberIsQuotedCut", "{\"events\": [], \"" + std::string(300, 'q') + "\": 1}",
                      "replay.json:1: unknown member '" + std::string(100, 'q') +
                          "… (cut; 300 bytes in all)' (version, screen, frames, steps, events)"},
        HostileReplay{"StepOfNoTime", "{\"steps\": [[0.016, 3], [0, 1]], \"events\": []}",
                      "replay.json:1: \"steps\" 2: a frame lasts more than 0 and at most 1 s"},
        HostileReplay{"StepLongerThanASecond", "{\"steps\": [[1.5, 1]], \"events\": []}",
                      "replay.json:1: \"steps\" 1: a frame lasts more than 0 and at most 1 s"},
        HostileReplay{"StepOfNoFrames", "{\"steps\": [[0.016, 0]], \"events\": []}",
                      "replay.json:1: \"steps\" 1: the frame count must be a whole number, 1 or more"},
        HostileReplay{"StepsPastADayOfPlay", "{\"steps\": [[0.016, 5000000], [0.016, 184001]], \"events\": []}",
                      "replay.json:1: \"steps\" 2: more frames than the longest replay (5184000 frames)"},
        HostileReplay{"StepsNotPairs", "{\"steps\": [0.016], \"events\": []}",
                      "replay.json:1: \"steps\" 1: must be a pair [seconds, frames]"}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(InputRecording, TheLastFrameOfTimedEventsNeverOverflows) {
    std::string error;
    // Exactly one day is still accepted; the limit refuses only what lies beyond it, such as
    // 86400.5 above.
    auto rec = InputRecording::Parse(Event("\"time\": 86400"), "replay.json", &error);
    ASSERT_TRUE(rec) << error;
    EXPECT_EQ(rec->LastFrame(1.0 / 60.0), InputRecording::kMaxFrames);
    // 86400 s in steps of 1e-9 s would be 8.64e13 frames, far more than an int holds, so the
    // result has to be clamped before it is converted.
    EXPECT_EQ(rec->LastFrame(1e-9), std::numeric_limits<int>::max()) << "a tiny step counts up to the largest int";
}

class ReplayTest : public testsupport::EngineTest {
protected:
    // Twice the 540 × 960 that some recordings here declare, so their pointer positions double on
    // replay.
    ReplayTest() { engine::Screen::SetSize(1080, 1920); }
    // The call engine() is the fixture's method, while engine:: still means the namespace: name
    // lookup before :: ignores functions.
    engine::InputReplay& replay() { return engine().system<engine::InputReplay>(); }
    engine::InputRecorder& recorder() { return engine().system<engine::InputRecorder>(); }
};

TEST_F(ReplayTest, ARecordingReplaysToTheSameEvents) {
    auto& input = engine::InputSystem::current();
    // Recording starts before the first tick, so the empty frame 1 is counted and the first events
    // land in frame 2.
    recorder().Start();
    // Frame 1 sees nothing; events arrive between frames as a device would deliver them.
    Tick();
    input.SubmitPointer({100.5f, 200}, true);
    input.SubmitKey(Key::D, true);
    Tick();
    input.SubmitPointerMove({140, 210});
    input.SubmitText("é");
    // Move and text fall in frame 3. Frames 4 and 5 pass without input, so the next three events
    // must carry frame 6.
    Tick(3);
    input.SubmitPointer({180, 220}, false);
    input.SubmitKeyRepeat(Key::D);
    input.SubmitKey(Key::D, false);
    Tick();
    // The process id keeps test processes that run side by side from writing to the same file.
    const auto path = std::filesystem::temp_directory_path() / ("skystrike_recording_test_" + std::to_string(::getpid()) + ".json");
    std::string error;
    ASSERT_TRUE(recorder().Save(path, &error)) << error;
    // A copy, so the comparisons further down do not depend on the recorder's later state.
    const auto original = recorder().recordingSoFar();
    ASSERT_EQ(original.events.size(), 7u);
    EXPECT_EQ(original.events[0].frame, 2);
    EXPECT_EQ(original.events[6].frame, 6);
    EXPECT_EQ(original.frames, 6);

    auto loaded = InputRecording::Load(path, &error);
    // The file goes before the result is checked, because a failed ASSERT leaves the test at once
    // and would leave the file behind.
    std::filesystem::remove(path);
    ASSERT_TRUE(loaded) << error;
    EXPECT_EQ(loaded->events, original.events);
    EXPECT_EQ(loaded->screen, glm::ivec2(1080, 1920));

    // Played into a fresh engine, the events take effect in the same frames, at the same times.
    engine::Engine second;
    // The same size as in the recording means no scaling, so the positions can be compared
    // exactly.
    engine::Screen::SetSize(1080, 1920);
    auto& again = second.system<engine::InputRecorder>();
    // The second recorder listens before the replay begins. It records what the replay delivers,
    // which makes the two event lists directly comparable.
    again.Start();
    second.system<engine::InputReplay>().Play(*loaded);
    for (int i = 0; i < 6; ++i) second.Tick(1.0f / 60.0f);
    EXPECT_TRUE(second.system<engine::InputReplay>().finished());
    EXPECT_EQ(again.recordingSoFar().events, original.events);
}

TEST_F(ReplayTest, EveryFramesStepIsRecordedAndReadsBackExactly) {
    recorder().Start();
    const float sixtieth = 1.0f / 60.0f;
    Tick(2, sixtieth);
    Tick(1, 0.0213f);  // a slow frame of a window
    Tick(1, sixtieth);
    const auto& recorded = recorder().recordingSoFar();
    // Neighbouring frames of equal length are folded into one pair of seconds and count. The last
    // sixtieth starts a new pair because the slow frame lies between, so the order of frames is
    // kept.
    const std::vector<InputRecording::Step> expected{{sixtieth, 2}, {0.0213f, 1}, {sixtieth, 1}};
    EXPECT_EQ(recorded.steps, expected);
    std::string error;
    // Neither 1/60 nor 0.0213 has an exact binary value, so the JSON must carry enough digits to
    // give back the same float.
    auto loaded = InputRecording::Parse(recorded.ToJson(), "recorded.json", &error);
    ASSERT_TRUE(loaded) << error;
    EXPECT_EQ(loaded->steps, expected) << "the same floats, bit for bit";
    // FrameSteps unfolds the pairs into one entry a frame: 2 + 1 + 1 = 4, which is also the last
    // frame.
    EXPECT_EQ(loaded->FrameSteps(), (std::vector<float>{sixtieth, sixtieth, 0.0213f, sixtieth}));
    EXPECT_EQ(loaded->LastFrame(1.0 / 60.0), 4);
}

TEST_F(ReplayTest, EventsWaitForTheirFrameOrTimeAndScaleToTheScreen) {
    std::string error;
    auto rec = InputRecording::Parse(R"({"screen": {"width": 540, "height": 960}, "events": [
        {"frame": 3, "type": "pointer", "action": "down", "x": 100, "y": 50},
        {"time": 0.1, "type": "key", "action": "down", "key": "A"},
        {"frame": 4, "type": "pointer", "action": "up", "x": 100, "y": 50}]})",
                                     "r.json", &error);
    ASSERT_TRUE(rec) << error;
    replay().Play(*rec);
    Tick(2);
    EXPECT_FALSE(engine::Input::GetMouseButton(0));
    Tick();  // frame 3
    EXPECT_TRUE(engine::Input::GetMouseButtonDown(0));
    // From 540 × 960 to 1080 × 1920 both axes double, so (100, 50) arrives as (200, 100).
    EXPECT_EQ(engine::Input::mousePosition(), glm::vec2(200, 100));
    // The key waits for 0.1 s of real time (frame 6 at 1/60 s), and the release waits behind it.
    Tick(2);
    EXPECT_FALSE(engine::Input::GetKey(Key::A));
    // The release names frame 4 but is listed after the key. Events are never played out of order,
    // so in frame 5 the pointer is still held.
    EXPECT_TRUE(engine::Input::GetMouseButton(0));
    Tick();  // frame 6
    EXPECT_TRUE(engine::Input::GetKeyDown(Key::A));
    EXPECT_TRUE(engine::Input::GetMouseButtonUp(0));
    EXPECT_TRUE(replay().finished());
    EXPECT_TRUE(log().Contains("Replay: all 3 events played by frame 6"));
}

constexpr const char* kButtonScene = "ReplayButtonTest";

TEST_F(ReplayTest, AReplayedTapClicksAButtonOfTheScene) {
    int clicks = 0;
    // The scene's builder and the click listener both hold clicks by reference, so the counter has
    // to outlive every tick that may click.
    engine::SceneManager::RegisterScene(kButtonScene, [&](engine::Scene) {
        auto& canvasObject = engine::GameObject::Create<engine::RectTransform>("Canvas");
        canvasObject.AddComponent<engine::Canvas>();
        auto& buttonObject = engine::GameObject::Create<engine::RectTransform>("Play", &canvasObject.transform());
        buttonObject.transformAs<engine::RectTransform>()->SetSizeDelta({300, 120});
        buttonObject.AddComponent<engine::Image>();
        buttonObject.AddComponent<engine::Button>().onClick.AddListener([&] { ++clicks; });
    });
    engine::SceneManager::LoadScene(kButtonScene);
    std::string error;
    // Recorded on a 540 × 960 screen: its centre is the button's centre on this 1080 × 1920 one.
    auto rec = InputRecording::Parse(R"({"screen": {"width": 540, "height": 960}, "events": [
        {"frame": 5, "type": "pointer", "action": "down", "x": 270, "y": 480},
        {"frame": 6, "type": "pointer", "action": "move", "x": 272, "y": 481},
        {"frame": 8, "type": "pointer", "action": "up", "x": 272, "y": 481},
        {"frame": 10, "type": "pointer", "action": "down", "x": 20, "y": 20},
        {"frame": 11, "type": "pointer", "action": "up", "x": 20, "y": 20}]})",
                                     "tap.json", &error);
    ASSERT_TRUE(rec) << error;
    replay().Play(*rec);
    // Seven ticks cover the press in frame 5 and the move in frame 6 but stop short of the release
    // in frame 8. A press alone must not count as a click.
    Tick(7);
    EXPECT_EQ(clicks, 0);
    // The release arrives at (544, 962) after scaling, 4 and 2 pixels from where the press landed,
    // and still clicks.
    Tick();
    EXPECT_EQ(clicks, 1);
    // Runs to frame 13, past the second tap's release in frame 11.
    Tick(5);
    EXPECT_EQ(clicks, 1);  // the second tap misses the button
}

}  // namespace
