#include "engine/platform/Input.h"

#include "engine/platform/InputSystem.h"

namespace engine {

bool Input::GetMouseButton(int button) { return button == 0 && InputSystem::current().pointerHeld(); }
bool Input::GetMouseButtonDown(int button) { return button == 0 && InputSystem::current().pointerDown(); }
bool Input::GetMouseButtonUp(int button) { return button == 0 && InputSystem::current().pointerUp(); }
glm::vec2 Input::mousePosition() { return InputSystem::current().pointerPosition(); }
bool Input::GetKey(Key key) { return InputSystem::current().keyHeld(key); }
bool Input::GetKeyDown(Key key) { return InputSystem::current().keyDown(key); }
bool Input::GetKeyUp(Key key) { return InputSystem::current().keyUp(key); }
bool Input::multiTouchEnabled() { return InputSystem::current().multiTouchEnabled; }
void Input::SetMultiTouchEnabled(bool enabled) { InputSystem::current().multiTouchEnabled = enabled; }

}  // namespace engine
