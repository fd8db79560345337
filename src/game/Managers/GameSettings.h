#pragma once

#include <string_view>

namespace game {

// The player's switches (sound, vibration, music), kept in the key-value store under keys of
// their own, beside the save document and not in it. A switch never stored reads as on.
class GameSettings {
public:
    static constexpr std::string_view KEY_SOUND = "settings.sound";
    static constexpr std::string_view KEY_VIBRATION = "settings.vibration";
    static constexpr std::string_view KEY_MUSIC = "settings.music";

    static bool IsOn(std::string_view key);
    // Stores and flushes at once: a switch is a deliberate choice, kept even if the game dies.
    static void Store(std::string_view key, bool on);

    // The stored vibration switch, given to the platform's haptics.
    static void ApplyVibration();
};

}  // namespace game
