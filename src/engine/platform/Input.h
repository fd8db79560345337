#pragma once

#include <glm/glm.hpp>

#include "engine/ui/Key.h"

namespace engine {

// The current engine's pointer and keyboard, as of this frame's input phase (see InputSystem);
// all released while the input is on hold (an advertisement on screen).
// Mouse button 0 is the primary pointer: the left mouse button or the first finger; other
// buttons read as never pressed.
class Input {
public:
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    // Screen pixels, origin bottom left (as the UI's EventSystem); the last known position.
    static glm::vec2 mousePosition();
    static bool GetKey(Key key);
    static bool GetKeyDown(Key key);
    static bool GetKeyUp(Key key);
    // Off by default; only one touch is ever tracked.
    static bool multiTouchEnabled();
    static void SetMultiTouchEnabled(bool enabled);
};

}  // namespace engine
