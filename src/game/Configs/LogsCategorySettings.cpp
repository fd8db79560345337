/*
 * Reads the logger's category settings and finds one by category. The list keeps its order and
 * duplicates are not removed, so the first entry of a category decides.
 */
#include "game/Configs/LogsCategorySettings.h"

#include "game/Configs/ConfigReader.h"

namespace game {

void LogsCategorySetting::Read(const ConfigReader& reader, LogsCategorySetting& out) {
    if (!reader.ExpectObject()) return;
    reader.Read("Category", out.Category);
    reader.Read("Color", out.Color);
    reader.Read("Enabled", out.Enabled);
}

void LogsCategorySettings::Read(const ConfigReader& reader, LogsCategorySettings& out) {
    if (!reader.ExpectObject()) return;
    reader.ReadList("categories", out.categories, [](const ConfigReader& e, LogsCategorySetting& s) {
        LogsCategorySetting::Read(e, s);
    });
}

// The result points into categories, so changing that list can leave it dangling.
const LogsCategorySetting* LogsCategorySettings::Find(LogsCategory category) const {
    for (const auto& entry : categories) {
        if (entry.Category == category) return &entry;
    }
    return nullptr;
}

}  // namespace game
