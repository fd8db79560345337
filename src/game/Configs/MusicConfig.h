#pragma once

#include <memory>
#include <vector>

#include "game/Managers/MusicType.h"
#include "game/Configs/ConfigReaderFwd.h"

namespace engine {
class AudioClip;
}

namespace game {

// The clips of one music theme.
struct MusicConfig {
    MusicType Type = MusicType::Undefined;
    std::vector<std::shared_ptr<engine::AudioClip>> AudioClips;
    // Clamped to [0, 1] when applied.
    float Volume = 1.0f;

    // Members "Type", "AudioClips" (names), "Volume".
    static void Read(const ConfigReader& reader, MusicConfig& out);
};

}  // namespace game
