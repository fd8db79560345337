#pragma once

#include <vector>

#include "game/Configs/LogsCategorySetting.h"
#include "game/Configs/ConfigReaderFwd.h"

namespace game {

// The logger's per-category settings asset (assets/config/LogsCategorySettings.json). A category
// without an entry is not written once a Debugger exists.
class LogsCategorySettings {
public:
    std::vector<LogsCategorySetting> categories;

    const std::vector<LogsCategorySetting>& Categories() const { return categories; }
    // The first entry for `category`, or null.
    const LogsCategorySetting* Find(LogsCategory category) const;

    static void Read(const ConfigReader& reader, LogsCategorySettings& out);
};

}  // namespace game
