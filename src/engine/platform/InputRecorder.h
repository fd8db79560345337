#pragma once

#include <filesystem>
#include <string>

#include "engine/core/Engine.h"
#include "engine/platform/InputRecording.h"

namespace engine {

// Records every event the engine's InputSystem takes in, with its frame and time, and the real
// time step of every frame (so that a replay steps the same way):
// Engine::Current().system<InputRecorder>().Start(), then Save(path) at the end of the run.
// Pointer positions are kept in the screen size of Start, so a window resized during the play
// still replays right.
class InputRecorder final : public EngineSystem {
public:
    ~InputRecorder() override;
    void OnInput() override;
    void Start();
    void Stop();
    bool recording() const { return recording_; }
    const InputRecording& recordingSoFar() const { return data_; }
    // Writes what was recorded, with the run's length so far as its "frames".
    bool Save(const std::filesystem::path& path, std::string* error);

private:
    void OnEvent(const InputEvent& event);

    InputRecording data_;
    bool recording_ = false;
};

}  // namespace engine
