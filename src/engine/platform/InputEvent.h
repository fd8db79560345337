#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/ui/Key.h"

namespace engine {

// One pointer, key or text event as the input layer takes it in, records and replays it.
struct InputEvent {
    enum class Type { Pointer, Key, Text };
    // Pointer: Down, Move, Up. Key: Down, Up, Repeat (the system's auto-repeat of a held key,
    // which reaches text entry but not GetKeyDown). Text: Down.
    enum class Action { Down, Move, Up, Repeat };

    Type type = Type::Pointer;
    Action action = Action::Move;
    glm::vec2 position{0.0f};  // pointer: screen pixels, origin bottom left
    Key key = Key::None;
    std::string text;  // UTF-8
    // The frame in which the event took (or takes) effect, Time::frameCount(); -1 when not given.
    int frame = -1;
    // Time::realtimeSinceStartup() of that frame, seconds; negative when not given.
    double time = -1.0;

    static InputEvent PointerAt(Action action, glm::vec2 position) {
        InputEvent e;
        e.type = Type::Pointer;
        e.action = action;
        e.position = position;
        return e;
    }
    static InputEvent KeyEvent(Action action, Key key) {
        InputEvent e;
        e.type = Type::Key;
        e.action = action;
        e.key = key;
        return e;
    }
    static InputEvent TextEntry(std::string utf8) {
        InputEvent e;
        e.type = Type::Text;
        e.action = Action::Down;
        e.text = std::move(utf8);
        return e;
    }
};

// Events compare by what they do and when; positions exactly.
inline bool operator==(const InputEvent& a, const InputEvent& b) {
    return a.type == b.type && a.action == b.action && a.position == b.position && a.key == b.key &&
           a.text == b.text && a.frame == b.frame && a.time == b.time;
}

}  // namespace engine
