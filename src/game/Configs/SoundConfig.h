#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/Managers/SoundType.h"
#include "game/Configs/ConfigReaderFwd.h"

namespace engine {
class AudioClip;
}

namespace game {

// The clips of one sound effect and how it plays.
struct SoundConfig {
    SoundType Type = SoundType::Click;
    // One is picked at random per play. Read as clip names under assets/audio/.
    std::vector<std::shared_ptr<engine::AudioClip>> AudioClips;
    float Volume = 1.0f;
    // Copies of this sound that may play at once.
    int InstancesLimit = 100;

    // Members "Type", "AudioClips" (names), "Volume", "InstancesLimit".
    static void Read(const ConfigReader& reader, SoundConfig& out);
};

}  // namespace game
