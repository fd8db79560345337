#pragma once

#include "game/Core/SceneType.h"
#include "game/Configs/ConfigReaderFwd.h"

namespace game {

// One panel's pause rule.
struct PanelConfig {
    game::SceneType SceneType = game::SceneType::WinPanel;
    // Opening the panel pauses the game; its hide lifts the pause.
    bool PauseOnOpen = false;
    // Seconds of real time the game stays frozen after the panel starts to hide.
    float DelayAfterClose = 0.0f;

    static void Read(const ConfigReader& reader, PanelConfig& out);
};

}  // namespace game
