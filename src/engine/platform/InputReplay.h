#pragma once

#include <cstddef>

#include "engine/core/Engine.h"
#include "engine/platform/InputRecording.h"

namespace engine {

// Feeds a recording to the engine's InputSystem as if it came from the device:
// Engine::Current().system<InputReplay>().Play(recording). In each frame's input phase (before
// the InputSystem) it submits, in file order, every event that is due: one with a frame is due
// when Time::frameCount() reaches it; one with only a time when Time::realtimeSinceStartup()
// does. An event waits for the ones before it. Pointer positions are scaled from the
// recording's screen to the current one. Device input still works alongside.
class InputReplay final : public EngineSystem {
public:
    int order() const override { return 10; }
    void OnInput() override;

    void Play(InputRecording recording);
    bool playing() const { return playing_; }
    // Every event submitted.
    bool finished() const { return !playing_ || next_ >= recording_.events.size(); }
    size_t submitted() const { return next_; }

private:
    InputRecording recording_;
    size_t next_ = 0;
    bool playing_ = false;
    bool reportedEnd_ = false;
};

}  // namespace engine
