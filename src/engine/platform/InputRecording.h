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
//   {"version": 1, "screen": {"width": 1080, "height": 1920}, "frames": 600, "events": [
//     {"frame": 12, "time": 0.2, "type": "pointer", "action": "down", "x": 540, "y": 400},
//     {"frame": 30, "type": "key", "action": "down", "key": "A"},
//     {"time": 1.5, "type": "text", "text": "Ace"}
//   ]}
//
// An event needs a frame or a time; the frame wins when both are given (the time is then only
// informative). Frames and times may not go backwards, nor pass kMaxFrames / kMaxSeconds.
// "screen" (the size pointer positions refer to) and "frames" (how long the recorded run lasted)
// are optional. Files are read with the engine's JSON limits (JsonLimits::Replay()).
struct InputRecording {
    static constexpr int kVersion = 1;
    // The longest replay: 24 hours of play, in seconds and in frames at the default step of
    // 1/60 s. Later times and frames are refused, so no count of frames can overflow.
    static constexpr double kMaxSeconds = 24.0 * 60 * 60;
    static constexpr int kMaxFrames = 24 * 60 * 60 * 60;

    std::optional<glm::ivec2> screen;
    std::optional<int> frames;
    std::vector<InputEvent> events;

    // Null on a malformed document, with `error` as "NAME:LINE: event N: reason" (or
    // "NAME:LINE:COLUMN: ..." for text that is not JSON); `sourceName` names the file in it.
    static std::optional<InputRecording> Parse(std::string_view text, const std::string& sourceName,
                                               std::string* error);
    static std::optional<InputRecording> Load(const std::filesystem::path& path, std::string* error);

    // One event per line, so that a recording reads and diffs well.
    std::string ToJson() const;
    // The last frame the recording covers: "frames" when given, else the last event's frame
    // (or the frame its time falls in at `fixedDt` seconds a frame).
    int LastFrame(double fixedDt) const;
    bool Save(const std::filesystem::path& path, std::string* error) const;
};

}  // namespace engine
