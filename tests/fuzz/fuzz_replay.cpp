// Replay files: the recording reader the app's --replay uses, then what a run asks of a
// recording before it plays it (its frames and its last frame), and a write and re-read of what
// was accepted, which must read back the same.

#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "engine/platform/InputRecording.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    auto recording = engine::InputRecording::Parse(fuzz::Text(data, size), "fuzz.replay.json", &error);
    if (!recording) {
        if (error.empty()) __builtin_trap();  // a refusal always says why
        return 0;
    }
    (void)recording->FrameSteps();
    const int last = recording->LastFrame(1.0 / 60.0);
    const std::string written = recording->ToJson();
    std::string again;
    auto reread = engine::InputRecording::Parse(written, "fuzz.rewritten.json", &again);
    if (!reread) __builtin_trap();  // what the game writes it must read
    if (reread->ToJson() != written || reread->LastFrame(1.0 / 60.0) != last) __builtin_trap();
    return 0;
}
