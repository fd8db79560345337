/*
 * Reads the booster records from JSON and finds one by type with a linear search, returning a
 * copy.
 */
#include "game/Configs/BoosterConfig.h"

#include "game/Configs/ConfigReader.h"

namespace game {

BoosterConfig::Booster BoosterConfig::GetBooster(BoosterType type) const {
    for (const auto& b : boosters) {
        if (b.Type() == type) return b;
    }
    // The empty record reports SpeedBooster as its Type(), so the type alone does not show that a
    // search for SpeedBooster found nothing.
    return Booster{};
}

void BoosterConfig::Booster::Read(const ConfigReader& reader, Booster& out) {
    if (!reader.ExpectObject()) return;
    reader.Read("Type", out.type_);
    reader.Read("Icon", out.icon_);
    reader.Read("Name", out.name_);
    reader.Read("Description", out.description_);
    reader.ReadNonNegative("Duration", out.duration_);
    reader.ReadNonNegative("Price", out.price_);
    reader.Read("OpenLevel", out.openLevel_);
    reader.ReadNonNegative("StartAmount", out.startAmount_);
}

void BoosterConfig::Read(const ConfigReader& reader, BoosterConfig& out) {
    if (!reader.ExpectObject()) return;
    // Each list element goes through Booster::Read above.
    reader.ReadList("boosters", out.boosters, &Booster::Read);
}

}  // namespace game
