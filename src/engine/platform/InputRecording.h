#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/platform/InputEvent.h"

namespace engine {

// A recorded (or hand-written) play: the input events in the order they took effect, and the
// screen size their pointer positions refer to. Read and written as JSON:
//
//   {"version": 1, "screen": {"width": 1080, "height": 1920}, "frames": 600,
//    "steps": [[0.016666668, 590], [0.033333335, 10]], "events": [
//     {"frame": 12, "time": 0.2, "type": "pointer", "action": "down", "x": 540, "y": 400},
//     {"frame": 30, "type": "key", "action": "down", "key": "A"},
//     {"time": 1.5, "type": "text", "text": "Ace"}
//   ]}
//
// An event needs a frame or a time; the frame wins when both are given (the time is then only
// informative). Frames and times may not go backwards, nor pass kMaxFrames / kMaxSeconds.
// "screen" (the size pointer positions refer to) and "frames" (how long the recorded run lasted)
// are optional. "steps" holds the real time step of every recorded frame, run-length coded as
// [seconds, frames] pairs, so a play recorded in a window (whose frames last what the display
// gave them) replays headless along the same path; without it a replay steps by --fixed-dt.
// Files are read with the engine's JSON limits (JsonLimits::Replay()).
struct InputRecording {
    static constexpr int kVersion = 1;
    // The longest replay: 24 hours of play, in seconds and in frames at the default step of
    // 1/60 s. Later times and frames are refused, so no count of frames can overflow.
    static constexpr double kMaxSeconds = 24.0 * 60 * 60;
    static constexpr int kMaxFrames = 24 * 60 * 60 * 60;

    // A frame is no longer than this: the window clamps its deltas well below it.
    static constexpr float kMaxStepSeconds = 1.0f;

    struct Step {
        float seconds = 0.0f;
        int frames = 0;
        friend bool operator==(const Step&, const Step&) = default;
    };

    std::optional<glm::ivec2> screen;
    std::optional<int> frames;
    std::vector<Step> steps;
    std::vector<InputEvent> events;

    // Appends one frame of `seconds` to `steps`.
    void AddStep(float seconds);
    // One time step per recorded frame, in order (empty without "steps").
    std::vector<float> FrameSteps() const;

    // Null on a malformed document, with `error` as "NAME:LINE: event N: reason" (or
    // "NAME:LINE:COLUMN: ..." for text that is not JSON); `sourceName` names the file in it.
    static std::optional<InputRecording> Parse(std::string_view text, const std::string& sourceName,
                                               std::string* error);
    static std::optional<InputRecording> Load(const std::filesystem::path& path, std::string* error);

    // One event per line, so that a recording reads and diffs well.
    std::string ToJson() const;
    // The last frame the recording covers: "frames" when given, else the frames of "steps" or the
    // last event's frame (or the frame its time falls in at `fixedDt` seconds a frame), whichever
    // is later.
    int LastFrame(double fixedDt) const;
    bool Save(const std::filesystem::path& path, std::string* error) const;
};

}  // namespace engine
