#pragma once

// The one JSON form of AnimationCurve and Gradient, read through JsonReader, so configuration
// records (`reader.Read("fade", record.fade)`, ConfigReader in the game) and object templates
// (component fields of these types) accept the same text and report faults the same way
// ("FILE: /json/path: message"). Include only from .cpp files: it brings nlohmann::json.
//
// AnimationCurve:
//   0.5                                     a constant
//   [[0, 0], [0.5, 2], [1, 0]]              keys [time, value], joined by straight lines
//   [[0, 0, 0, 4], [1, 1, 0, 0]]            keys [time, value, inTangent, outTangent]
//   {"keys": [...], "preWrapMode": "Clamp", "postWrapMode": "Loop"}   (PingPong too)
// At least one key, times increasing. A key of two numbers takes the slopes to its neighbours as
// tangents (0 beyond the ends); the two forms may be mixed.
//
// Gradient (times in 0..1, increasing; at most Gradient::kMaxKeys keys of each kind):
//   [[0, 1, 1, 1, 1], [1, 1, 0, 0, 0]]      keys [time, r, g, b, a]: a colour and an alpha key each
//   {"colorKeys": [[0, 1, 0, 0], [1, 0, 0, 1]], "alphaKeys": [[0, 1], [1, 0]], "mode": "Fixed"}
// Colour and alpha values may not be negative. In the object form a missing list is opaque white.
//
// A refused value leaves the record's field as it was.

#include "engine/core/ComponentRegistry.h"
#include "engine/core/JsonReader.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Gradient.h"

namespace engine {

void ReadJson(const JsonReader& reader, AnimationCurve& out);
void ReadJson(const JsonReader& reader, Gradient& out);

namespace detail {

// Reads a template value with its type's JsonReader-based reader, at the template's JSON path.
template <class T>
bool ReadTemplateThroughJson(const TemplateValue& v, T& out, FieldParseContext& ctx) {
    if (!v.source) return ctx.Fail("no JSON text behind this value");
    JsonReader reader(*v.source, std::string(), ctx.path());
    T value = out;
    ReadJson(reader, value);
    if (!reader.ok()) return ctx.FailAt(reader.errorInDocument());
    out = std::move(value);
    return true;
}

}  // namespace detail

template <>
struct FieldCodec<AnimationCurve> : detail::PlainCodec<AnimationCurve> {
    static bool Parse(const TemplateValue& v, AnimationCurve& out, FieldParseContext& ctx) {
        return detail::ReadTemplateThroughJson(v, out, ctx);
    }
};

template <>
struct FieldCodec<Gradient> : detail::PlainCodec<Gradient> {
    static bool Parse(const TemplateValue& v, Gradient& out, FieldParseContext& ctx) {
        return detail::ReadTemplateThroughJson(v, out, ctx);
    }
};

}  // namespace engine
