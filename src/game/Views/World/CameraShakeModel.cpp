/*
 * Fills a shake description from a JSON object, one key per field; anything but an object leaves
 * `out` untouched.
 */
#include "game/Views/World/CameraShakeModel.h"

#include "engine/core/JsonReader.h"

namespace game {

void ReadJson(const engine::JsonReader& reader, CameraShakeModel& out) {
    if (!reader.ExpectObject()) return;
    reader.Read("Direction", out.Direction);
    reader.Read("ShakeType", out.ShakeType);
    reader.Read("Duration", out.Duration);
    reader.Read("Strength", out.Strength);
    reader.Read("Vibrato", out.Vibrato);
}

}  // namespace game
