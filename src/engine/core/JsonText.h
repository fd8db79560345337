#pragma once

// The one way outside JSON (players' saves, designers' files, testers' replays) becomes a tree:
// with a size limit and a nesting-depth limit checked before any tree is built, every exception
// of the JSON library caught, and problems reported in one format:
//
//   "NAME:LINE:COLUMN: message"   text that is not JSON, or breaks a limit
//   "NAME: /json/path: message"   a value of the wrong kind (see JsonReader.h)
//
// The content reader that goes with it is engine/core/JsonReader.h (include only from .cpp files).

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace engine {

using Json = nlohmann::ordered_json;

struct JsonLimits {
    size_t maxBytes = 4u << 20;
    // Objects and arrays inside each other; the document's own object or array is level 1.
    size_t maxDepth = 128;

    // Configuration assets, object templates, animations and materials.
    static constexpr JsonLimits Asset() { return {4u << 20, 128}; }
    // Replays: long plays are many small events.
    static constexpr JsonLimits Replay() { return {64u << 20, 128}; }
    // The save document: a few hundred bytes in practice.
    static constexpr JsonLimits Save() { return {1u << 20, 128}; }
};

// 1-based line and column (in bytes) of `offset` in `text`.
struct TextPosition {
    size_t line = 1;
    size_t column = 1;
};
TextPosition PositionOf(std::string_view text, size_t offset);

// Parses `text` into `out`. False, with `error` as "NAME:LINE:COLUMN: message" and `out` left
// alone, for text that is not JSON, too long, nested deeper than the limit, or holding a number
// no double can hold (1e999). Never throws, never recurses: 100,000 nested brackets cost one
// linear scan and are refused before the parser runs.
bool ParseJson(std::string_view text, std::string_view name, const JsonLimits& limits, Json& out,
               std::string& error);

// Reads at most `limits.maxBytes` (+1, to tell) of a file, then ParseJson. A file that cannot
// be opened gives "NAME: the file is missing or cannot be read", NAME being `name` or else the path.
bool ReadJsonFile(const std::filesystem::path& file, std::string_view name, const JsonLimits& limits, Json& out,
                  std::string& error);

// Reads a whole text file of at most `maxBytes`; false with `error` as ReadJsonFile gives it.
bool ReadTextFile(const std::filesystem::path& file, std::string_view name, size_t maxBytes, std::string& out,
                  std::string& error);

// A text for an error or log line: `text` whole when it has at most `maxBytes`, else its first
// bytes (never half a UTF-8 character) and "… (cut; N bytes in all)".
std::string CutText(std::string_view text, size_t maxBytes);
// A value for an error or log line: compact (indent < 0) or indented JSON text, written only up to
// `maxBytes` and cut like CutText, so a large or deep value costs no more than its size to measure.
std::string DumpCut(const Json& value, int indent, size_t maxBytes);

// How much of a value or a name an error message quotes.
inline constexpr size_t kQuotedBytes = 100;

}  // namespace engine
