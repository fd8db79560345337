/*
 * Answers the game's questions about pointer and keys from the current engine's InputSystem,
 * keeping no state of its own. Button and key queries go through ReadableInput, whose null during
 * a hold makes them all false. The pointer position and the multi-touch switch bypass it, so they
 * work during a hold too.
 */
#include "engine/platform/Input.h"

#include "engine/platform/InputSystem.h"

namespace engine {

namespace {
// The device as the game may read it: nothing while something holds the input.
const InputSystem* ReadableInput() {
    const InputSystem& input = InputSystem::current();
    return input.onHold() ? nullptr : &input;
}
}  // namespace

bool Input::GetMouseButton(int button) {
    const InputSystem* input = ReadableInput();
    // Buttons other than 0 give false before the input is looked at.
    return button == 0 && input && input->pointerHeld();
}
bool Input::GetMouseButtonDown(int button) {
    const InputSystem* input = ReadableInput();
    return button == 0 && input && input->pointerDown();
}
bool Input::GetMouseButtonUp(int button) {
    const InputSystem* input = ReadableInput();
    return button == 0 && input && input->pointerUp();
}
glm::vec2 Input::mousePosition() {
    // Not released by a hold: a position has no "not pressed" value to fall back on.
    return InputSystem::current().pointerPosition();
}
bool Input::GetKey(Key key) {
    const InputSystem* input = ReadableInput();
    return input && input->keyHeld(key);
}
bool Input::GetKeyDown(Key key) {
    const InputSystem* input = ReadableInput();
    return input && input->keyDown(key);
}
bool Input::GetKeyUp(Key key) {
    const InputSystem* input = ReadableInput();
    return input && input->keyUp(key);
}
bool Input::multiTouchEnabled() {
    return InputSystem::current().multiTouchEnabled;
}
void Input::SetMultiTouchEnabled(bool enabled) {
    InputSystem::current().multiTouchEnabled = enabled;
}

}  // namespace engine
