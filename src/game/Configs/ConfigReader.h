#pragma once

// Configuration assets (JSON under assets/config/) are read with the engine's JSON facility:
// engine/core/JsonText.h parses with limits, engine/core/JsonReader.h (ConfigReader here) reads
// members by JSON path. Include only from .cpp files: it brings nlohmann::json.
//
//   ConfigReader r(json, "assets/config/BalanceConfig.json");
//   r.Read("XpPerPart", config.XpPerPart);          // absent: keeps the record's default
//   r.ReadNonNegative("costRevive", config.costRevive);
//   if (!r.ok()) ... r.error() is "assets/config/BalanceConfig.json: /XpPerPart: expected an integer"
//
// The first problem is kept for the error line; a record from a reader that is not ok() must not
// be used.

#include <optional>
#include <string>

#include "engine/core/JsonReader.h"
#include "engine/core/JsonText.h"
#include "game/Configs/ConfigReaderFwd.h"

namespace game {

using Json = engine::Json;

// Parses a whole configuration file; on a syntax or limit error `error` is "FILE:LINE:COLUMN: ...".
inline std::optional<Json> ParseConfigText(const std::string& text, const std::string& file, std::string& error) {
    Json json;
    if (!engine::ParseJson(text, file, engine::JsonLimits::Asset(), json, error)) return std::nullopt;
    return json;
}

}  // namespace game
