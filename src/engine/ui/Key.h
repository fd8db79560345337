#pragma once

#include <string_view>

namespace engine {

// Keyboard keys as the engine names them. The platform layer maps its scancodes to these and feeds
// text entry through EventSystem::ProcessText / ProcessKey; desktop steering reads letters.
enum class Key {
    None,
    Backspace,
    Delete,
    Tab,
    Return,
    KeypadEnter,
    Escape,
    Space,
    LeftArrow,
    RightArrow,
    UpArrow,
    DownArrow,
    Home,
    End,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    LeftShift,
    RightShift,
    LeftControl,
    RightControl,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
};

const char* ToString(Key key);
// False (and `out` untouched) for an unknown name.
bool TryParse(std::string_view name, Key& out);

}  // namespace engine
