/*
 * Loads the balance numbers from JSON and answers lookups on them. Read fills the lists through
 * each record type's own Read, and the getters then work on those lists.
 */
#include "game/Configs/BalanceConfig.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "game/Configs/ConfigReader.h"

namespace game {

std::vector<std::string> BalanceConfig::GetColorIDs() const {
    std::vector<std::string> ids;
    ids.reserve(ObjectsColorsSettings.size());
    for (const auto& c : ObjectsColorsSettings) ids.push_back(c.ID);
    return ids;
}

// Returns a reference into the list, valid only while the list is not changed. With 10 records,
// level 9 reads the last one directly, and level 10 logs and falls back to that same record.
const game::PlayerLevelCharacteristics& BalanceConfig::GetPlayerLevelCharacteristics(int level) const {
    const int count = static_cast<int>(PlayerLevelCharacteristics.size());
    if (level >= 0 && level < count) return PlayerLevelCharacteristics[static_cast<size_t>(level)];
    if (!reportedMissingLevel_) {
        // Once: the getters run every frame, and one line is enough to fix the asset.
        reportedMissingLevel_ = true;
        engine::Log::Error(fmt::format(
            "BalanceConfig: no PlayerLevelCharacteristics record for plane level {} ({} records); using the "
            "{}. Add records up to the highest reachable plane level plus one.",
            level, count, count > 0 ? "last record" : "zero record"));
    }
    // Static, so the reference returned for an empty list outlives the call.
    static const game::PlayerLevelCharacteristics kEmpty{};
    if (count == 0) return kEmpty;
    // A negative level, such as -1, reads the first record.
    return level < 0 ? PlayerLevelCharacteristics.front() : PlayerLevelCharacteristics.back();
}

void BalanceConfig::Read(const ConfigReader& reader, BalanceConfig& out) {
    // When the JSON value is not an object, out keeps what it held.
    if (!reader.ExpectObject()) return;
    reader.ReadList("PlayerLevelCharacteristics", out.PlayerLevelCharacteristics,
                    &game::PlayerLevelCharacteristics::Read);
    reader.ReadList("EnemySettings", out.EnemySettings, &game::EnemySettings::Read);
    reader.ReadList("BuildingSettings", out.BuildingSettings, &game::BuildingSettings::Read);
    reader.ReadList("DecorSettings", out.DecorSettings, &game::DecorSettings::Read);
    reader.ReadList("ObjectsColorsSettings", out.ObjectsColorsSettings, &ObjectColor::Read);
    // The numbers below have defaults in the class, which stay when the member is absent.
    reader.ReadNonNegative("PartsDisappearTime", out.PartsDisappearTime);
    reader.ReadNonNegative("XpPerPart", out.XpPerPart);
    reader.ReadNonNegative("costRefillLives", out.costRefillLives);
    reader.ReadNonNegative("costRevive", out.costRevive);
}

}  // namespace game
