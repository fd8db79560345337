#pragma once

// Configuration records read themselves with the engine's JSON reader (engine/core/JsonReader.h,
// which game/Configs/ConfigReader.h brings with the config helpers); this names it for headers.

namespace engine {
class JsonReader;
}

namespace game {
using ConfigReader = engine::JsonReader;
}
