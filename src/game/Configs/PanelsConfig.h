#pragma once

#include <vector>

#include "game/Configs/PanelConfig.h"
#include "game/Configs/ConfigReaderFwd.h"

namespace game {

// Per-panel pause rules (assets/config/PanelsConfig.json). A type without an entry never pauses.
class PanelsConfig {
public:
    std::vector<PanelConfig> PanelsConfigs;

    // The first entry for `type`, or null.
    const PanelConfig* Find(game::SceneType type) const;

    static void Read(const ConfigReader& reader, PanelsConfig& out);
};

}  // namespace game
