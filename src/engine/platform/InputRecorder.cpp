/*
 * Collects input events and frame times into an InputRecording while recording is on. Start clears
 * the data and registers a listener that leads to OnEvent, OnInput adds one time step per call,
 * and Stop detaches the listener but keeps the data for Save.
 */
#include "engine/platform/InputRecorder.h"

#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/platform/InputSystem.h"

namespace engine {

InputRecorder::~InputRecorder() {
    // The listener captures this, so it must not outlive the recorder. At shutdown the engine or
    // its InputSystem may already be gone, hence both checks.
    if (recording_ && Engine::CurrentOrNull()) {
        if (auto* input = Engine::Current().findSystem<InputSystem>()) input->SetListener(nullptr);
    }
}

void InputRecorder::OnInput() {
    if (recording_) data_.AddStep(Time::unscaledDeltaTime());
}

void InputRecorder::Start() {
    data_ = InputRecording{};
    data_.screen = glm::ivec2(Screen::width(), Screen::height());
    recording_ = true;
    InputSystem::current().SetListener([this](const InputEvent& e) { OnEvent(e); });
}

void InputRecorder::Stop() {
    // Without this check, a stray Stop would remove a listener that someone else had set.
    if (!recording_) return;
    recording_ = false;
    InputSystem::current().SetListener(nullptr);
}

bool InputRecorder::Save(const std::filesystem::path& path, std::string* error) {
    data_.frames = Time::frameCount();
    return data_.Save(path, error);
}

void InputRecorder::OnEvent(const InputEvent& event) {
    InputEvent e = event;
    // The frame decides when an event replays; the time is for people reading the file.
    e.time = std::round(e.time * 1e4) / 1e4;
    if (e.type == InputEvent::Type::Pointer && data_.screen) {
        const glm::vec2 now(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
        const glm::vec2 start(*data_.screen);
        // Scales back to the size at Start: recorded at 1280x720 and now 2560x1440, a click at
        // (200, 100) is stored as (100, 50). A zero size is skipped to avoid dividing by it.
        if (now != start && now.x > 0 && now.y > 0) e.position *= start / now;
    }
    data_.events.push_back(std::move(e));
}

}  // namespace engine
