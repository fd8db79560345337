/*
 * Reads the panels' pause rules into a list and searches it by scene type. Duplicates stay in the
 * list, but only the first entry of a type takes effect.
 */
#include "game/Configs/PanelsConfig.h"

#include "game/Configs/ConfigReader.h"

namespace game {

void PanelConfig::Read(const ConfigReader& reader, PanelConfig& out) {
    if (!reader.ExpectObject()) return;
    reader.Read("SceneType", out.SceneType);
    reader.Read("PauseOnOpen", out.PauseOnOpen);
    reader.ReadNonNegative("DelayAfterClose", out.DelayAfterClose);
}

void PanelsConfig::Read(const ConfigReader& reader, PanelsConfig& out) {
    if (!reader.ExpectObject()) return;
    reader.ReadList("PanelsConfigs", out.PanelsConfigs,
                    [](const ConfigReader& e, PanelConfig& c) { PanelConfig::Read(e, c); });
}

// The result points into PanelsConfigs, so do not hold it across a change to that list.
const PanelConfig* PanelsConfig::Find(game::SceneType type) const {
    for (const auto& entry : PanelsConfigs) {
        if (entry.SceneType == type) return &entry;
    }
    return nullptr;
}

}  // namespace game
