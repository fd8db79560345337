#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Engine.h"
#include "engine/platform/InputEvent.h"
#include "engine/ui/Key.h"

namespace engine {

// The device's pointer and keys for one engine: Engine::Current().system<InputSystem>() (or
// InputSystem::current()); game code reads it through engine::Input.
//
// The platform layer, a replay or a test submits events at any time; they are queued and take
// effect in the next frame's input phase, in submission order, before the UI's EventSystem
// (order 100) handles the pointer events this system forwards to it. So a press that arrives
// between two frames is seen by Input and by the UI in the same frame.
//
// Per frame: the Down and Up flags hold for exactly the frame in which the edge took effect; a
// press and release inside one frame reports Down and Up in that frame and not held.
// Submissions are normalised against the queued state: a press of what is already pressed is a
// move (pointer) or dropped (key), a release of what is not pressed is a move or dropped.
class InputSystem final : public EngineSystem {
public:
    static constexpr size_t kKeyCount = static_cast<size_t>(Key::F12) + 1;

    static InputSystem& current();

    InputSystem();
    int order() const override { return 50; }
    void OnInput() override;

    // The primary pointer (mouse button 0 or the first finger) at `position` (screen pixels,
    // origin bottom left), pressed or not.
    void SubmitPointer(glm::vec2 position, bool pressed);
    // Moves the pointer, keeping its pressed state.
    void SubmitPointerMove(glm::vec2 position);
    void SubmitKey(Key key, bool pressed);
    // The system's auto-repeat of a held key: reaches text entry only.
    void SubmitKeyRepeat(Key key);
    void SubmitText(std::string utf8);
    // Any of the above, as described by `event` (its frame and time are ignored).
    void Submit(const InputEvent& event);
    // Releases the pointer and every held key (the window lost focus).
    void ReleaseAll();

    // State as of this frame's input phase.
    bool pointerHeld() const { return pointerHeld_; }
    bool pointerDown() const { return pointerDown_; }
    bool pointerUp() const { return pointerUp_; }
    glm::vec2 pointerPosition() const { return pointerPosition_; }
    bool keyHeld(Key key) const { return keys_[Index(key)].held; }
    bool keyDown(Key key) const { return keys_[Index(key)].down; }
    bool keyUp(Key key) const { return keys_[Index(key)].up; }

    // The game's choice; the platform tracks one finger either way.
    bool multiTouchEnabled = false;

    // While something holds the input (an advertisement on screen), Input reports no pointer and
    // no keys and keys and text do not reach the UI. Events still take effect underneath, so a
    // key let go meanwhile is not stuck once the hold ends. Holds nest.
    void Hold() { ++holds_; }
    void Unhold() {
        if (holds_ > 0) --holds_;
    }
    bool onHold() const { return holds_ > 0; }

    // Called for every event as it takes effect, with its frame and time set (recording).
    using Listener = std::function<void(const InputEvent&)>;
    void SetListener(Listener listener) { listener_ = std::move(listener); }

private:
    struct KeyState {
        bool held = false;
        bool down = false;
        bool up = false;
    };
    static size_t Index(Key key) { return static_cast<size_t>(key) < kKeyCount ? static_cast<size_t>(key) : 0; }
    void Apply(InputEvent& event);

    std::vector<InputEvent> queue_;
    bool queuedPointerHeld_ = false;
    glm::vec2 queuedPointerPosition_{0.0f};
    std::array<bool, kKeyCount> queuedKeys_{};

    bool pointerHeld_ = false;
    bool pointerDown_ = false;
    bool pointerUp_ = false;
    glm::vec2 pointerPosition_{0.0f};
    std::array<KeyState, kKeyCount> keys_{};
    Listener listener_;
    int holds_ = 0;
};

}  // namespace engine
