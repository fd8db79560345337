/*
 * Keeps two views of the pointer and keys. The queued view follows submissions as they arrive and
 * decides whether each is a press, a release or a move; the applied view changes only when OnInput
 * drains the queue, and is what the getters in the header return. Apply updates that view,
 * forwards the event to the EventSystem and then tells the listener.
 */
#include "engine/platform/InputSystem.h"

#include "engine/core/Time.h"
#include "engine/ui/EventSystem.h"

namespace engine {

InputSystem& InputSystem::current() { return Engine::Current().system<InputSystem>(); }

InputSystem::InputSystem() {
    // Made now, so that it is never added in the middle of the input phase.
    Engine::Current().system<EventSystem>();
}

// Derives the edge by comparing `pressed` with the last queued state, not the applied one.
// Submitting true, true, false before one frame therefore queues Down, Move, Up.
void InputSystem::SubmitPointer(glm::vec2 position, bool pressed) {
    InputEvent::Action action = InputEvent::Action::Move;
    if (pressed && !queuedPointerHeld_) action = InputEvent::Action::Down;
    if (!pressed && queuedPointerHeld_) action = InputEvent::Action::Up;
    queuedPointerHeld_ = pressed;
    queuedPointerPosition_ = position;
    queue_.push_back(InputEvent::PointerAt(action, position));
}

void InputSystem::SubmitPointerMove(glm::vec2 position) { SubmitPointer(position, queuedPointerHeld_); }

void InputSystem::SubmitKey(Key key, bool pressed) {
    if (key == Key::None) return;
    // A reference into the queued state, so the assignment below updates the array. Two presses
    // without a release queue a single Down.
    bool& held = queuedKeys_[Index(key)];
    if (held == pressed) return;
    held = pressed;
    queue_.push_back(InputEvent::KeyEvent(pressed ? InputEvent::Action::Down : InputEvent::Action::Up, key));
}

// Leaves queuedKeys_ alone, so a repeat neither counts as a press nor needs a release of its own.
void InputSystem::SubmitKeyRepeat(Key key) {
    if (key == Key::None) return;
    queue_.push_back(InputEvent::KeyEvent(InputEvent::Action::Repeat, key));
}

void InputSystem::SubmitText(std::string utf8) {
    if (utf8.empty()) return;
    queue_.push_back(InputEvent::TextEntry(std::move(utf8)));
}

// Goes through the normalising methods instead of pushing the event itself, so a replayed event
// obeys the same rules as one from the device and its frame and time are dropped.
void InputSystem::Submit(const InputEvent& event) {
    switch (event.type) {
        case InputEvent::Type::Pointer:
            if (event.action == InputEvent::Action::Down) {
                SubmitPointer(event.position, true);
            } else if (event.action == InputEvent::Action::Up) {
                SubmitPointer(event.position, false);
            } else {
                SubmitPointerMove(event.position);
            }
            break;
        case InputEvent::Type::Key:
            if (event.action == InputEvent::Action::Repeat) {
                SubmitKeyRepeat(event.key);
            } else {
                SubmitKey(event.key, event.action == InputEvent::Action::Down);
            }
            break;
        case InputEvent::Type::Text:
            SubmitText(event.text);
            break;
    }
}

// Queues ordinary releases, so held state ends in the next input phase and the UI and the listener
// see the Up events too.
void InputSystem::ReleaseAll() {
    if (queuedPointerHeld_) SubmitPointer(queuedPointerPosition_, false);
    for (size_t i = 1; i < kKeyCount; ++i) {
        if (queuedKeys_[i]) SubmitKey(static_cast<Key>(i), false);
    }
}

void InputSystem::OnInput() {
    pointerDown_ = false;
    pointerUp_ = false;
    // Edges are cleared before the empty check; otherwise a Down would last through the following
    // frames until another event came.
    for (KeyState& k : keys_) k.down = k.up = false;
    if (queue_.empty()) return;
    // Events submitted by a listener wait for the next frame.
    std::vector<InputEvent> batch;
    // Swapping also keeps this loop valid: a submission made during Apply grows queue_, not the
    // vector being walked.
    batch.swap(queue_);
    for (InputEvent& e : batch) Apply(e);
}

void InputSystem::Apply(InputEvent& e) {
    EventSystem& ui = Engine::Current().system<EventSystem>();
    switch (e.type) {
        case InputEvent::Type::Pointer:
            pointerPosition_ = e.position;
            if (e.action == InputEvent::Action::Down) {
                pointerHeld_ = true;
                pointerDown_ = true;
                ui.PointerDown(e.position);
            } else if (e.action == InputEvent::Action::Up) {
                // pointerDown_ stays as it is, so a Down and Up in one batch end with both edge
                // flags set and the pointer not held.
                pointerHeld_ = false;
                pointerUp_ = true;
                ui.PointerUp(e.position);
            } else {
                ui.PointerMove(e.position);
            }
            break;
        case InputEvent::Type::Key: {
            KeyState& k = keys_[Index(e.key)];
            if (e.action == InputEvent::Action::Down) {
                // State is set before the UI is called, so code run by ProcessKey already finds
                // the key held.
                k.held = true;
                k.down = true;
                if (!onHold()) ui.ProcessKey(e.key);
            } else if (e.action == InputEvent::Action::Up) {
                k.held = false;
                k.up = true;
            } else if (!onHold()) {
                ui.ProcessKey(e.key);
            }
            break;
        }
        case InputEvent::Type::Text:
            if (!onHold()) ui.ProcessText(e.text);
            break;
    }
    // Runs last and also during a hold, so the listener gets events that the UI was not given. The
    // stamps are the frame and time of taking effect, not of submission.
    if (listener_) {
        e.frame = Time::frameCount();
        e.time = Time::realtimeAsDouble();
        listener_(e);
    }
}

}  // namespace engine
