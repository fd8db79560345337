/*
 * Reads one palette entry, its id and its colour, from a configuration object.
 */
#include "game/Configs/ObjectColor.h"

#include "game/Configs/ConfigReader.h"

namespace game {

void ObjectColor::Read(const ConfigReader& reader, ObjectColor& out) {
    if (!reader.ExpectObject()) return;
    reader.Read("ID", out.ID);
    reader.Read("Color", out.Color);
}

}  // namespace game
