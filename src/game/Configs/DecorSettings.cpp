/*
 * Fills one decor record's sub-type from JSON, provided the value is an object.
 */
#include "game/Configs/DecorSettings.h"

#include "game/Configs/ConfigReader.h"

namespace game {

void DecorSettings::Read(const ConfigReader& reader, DecorSettings& out) {
    if (!reader.ExpectObject()) return;
    reader.Read("SubType", out.SubType);
}

}  // namespace game
