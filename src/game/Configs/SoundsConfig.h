#pragma once

#include <vector>

#include "game/Configs/MusicConfig.h"
#include "game/Configs/SoundConfig.h"
#include "game/Configs/ConfigReaderFwd.h"

namespace game {

// Sound effects and music themes (assets/config/SoundsConfig.json). The entry for a type is the
// first one in its list with that Type; null when there is none.
class SoundsConfig {
public:
    std::vector<SoundConfig> Sounds;
    std::vector<MusicConfig> Music;

    const SoundConfig* FindSound(SoundType type) const;
    const MusicConfig* FindMusic(MusicType type) const;

    // Members "Sounds" and "Music". A clip name with no WAV under assets/audio/ is an error at
    // its JSON path.
    static void Read(const ConfigReader& reader, SoundsConfig& out);
};

}  // namespace game
