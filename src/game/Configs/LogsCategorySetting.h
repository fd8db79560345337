#pragma once

#include <glm/vec4.hpp>

#include "game/Core/LogsCategory.h"
#include "game/Configs/ConfigReaderFwd.h"

namespace game {

// How Debugger writes one category: its colour (alpha unused) and whether it is written at all.
struct LogsCategorySetting {
    LogsCategory Category = LogsCategory::Log;
    glm::vec4 Color{1.0f, 1.0f, 1.0f, 1.0f};
    bool Enabled = false;

    static void Read(const ConfigReader& reader, LogsCategorySetting& out);
};

}  // namespace game
