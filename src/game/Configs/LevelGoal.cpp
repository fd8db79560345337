/*
 * Writes a goal as a JSON object and reads one back under the same four member names, so a renamed
 * member must change in both places.
 */
#include "game/Configs/LevelGoal.h"

#include "game/Configs/ConfigReader.h"

namespace game {

Json LevelGoal::ToJObject() const {
    Json j = Json::object();
    j["type"] = static_cast<int>(Type);
    j["count"] = Count;
    j["level"] = Level;
    j["color"] = Color;
    return j;
}

void LevelGoal::Read(const ConfigReader& reader, LevelGoal& out) {
    if (!reader.ExpectObject()) return;
    reader.Read("type", out.Type);
    reader.ReadNonNegative("count", out.Count);
    reader.Read("level", out.Level);
    reader.Read("color", out.Color);
}

}  // namespace game
