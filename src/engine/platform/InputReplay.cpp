/*
 * Plays a recording back through the InputSystem's own submission path. Play rewinds the cursor
 * next_, then OnInput moves it forward by one for each event it submits, so the recording is never
 * altered and the cursor doubles as the count of events submitted.
 */
#include "engine/platform/InputReplay.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/InputSystem.h"

namespace engine {

void InputReplay::Play(InputRecording recording) {
    recording_ = std::move(recording);
    next_ = 0;
    playing_ = true;
    reportedEnd_ = false;
    InputSystem::current();  // before the first input phase, so it runs after this system
}

void InputReplay::OnInput() {
    if (!playing_) return;
    const int frame = Time::frameCount();
    const double now = Time::realtimeAsDouble();
    glm::vec2 scale(1.0f);
    if (recording_.screen && Screen::width() > 0 && Screen::height() > 0) {
        scale = glm::vec2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height())) /
                glm::vec2(*recording_.screen);
    }
    InputSystem& input = InputSystem::current();
    while (next_ < recording_.events.size()) {
        InputEvent e = recording_.events[next_];
        // A small tolerance, since the frame times summed in floats do not land exactly.
        const bool due = e.frame >= 0 ? e.frame <= frame : e.time <= now + 1e-6;
        // The first event not yet due ends the frame's work, which keeps file order even where
        // frame and time events are mixed.
        if (!due) break;
        // Scales the copy e: x 540 recorded on a 1080 wide screen becomes 360 on one 720 wide.
        e.position *= scale;
        input.Submit(e);
        ++next_;
    }
    if (next_ >= recording_.events.size() && !reportedEnd_) {
        reportedEnd_ = true;
        Log::Info("Replay: all " + std::to_string(recording_.events.size()) + " events played by frame " +
                  std::to_string(frame));
    }
}

}  // namespace engine
