/*
 * Turns recorded input into JSON text and back, refusing what a replay could not use. Load reads a
 * file and hands its text to Parse, which has the syntax checked first, then the frame count, the
 * steps and the events, and stops at the first problem with a message naming source and line.
 * ToJson writes the same members with one event to a line, and Save puts that text in a file.
 * AddStep and FrameSteps pack and unpack the frame times, and LastFrame works out where a replay
 * ends.
 */
#include "engine/platform/InputRecording.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <limits>
#include <sstream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/JsonText.h"

namespace engine {

namespace {

// Byte offsets of the objects in the top-level "events" array, in order. The JSON library keeps
// no positions, so this walks the (already valid) text once: strings are skipped, the member
// name at depth 1 is remembered, and every '{' opened directly inside its array is an event.
std::vector<size_t> EventOffsets(std::string_view text) {
    std::vector<size_t> offsets;
    // The brackets open at this point, outermost first, so its size is the nesting depth. For
    // {"events":[{"frame":1}]} the second '{' is met with '{' and '[' on the stack, and its
    // offset, 11, is stored.
    std::vector<char> stack;
    std::string lastString;
    std::string memberAtTop;
    bool pendingName = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '"') {
            std::string s;
            for (++i; i < text.size() && text[i] != '"'; ++i) {
                // Steps over the backslash, so an escaped quote does not end the string. Escapes
                // are not decoded; the text is only compared with a member name.
                if (text[i] == '\\') ++i;
                if (i < text.size()) s += text[i];
            }
            lastString = std::move(s);
            // A string at depth 1 may be a name or a value. Only a ':' after it, with nothing but
            // white space between, makes it a name.
            pendingName = stack.size() == 1 && stack.back() == '{';
            continue;
        }
        if (c == ':' && pendingName) {
            memberAtTop = lastString;
            pendingName = false;
            continue;
        }
        if (c == '{' || c == '[') {
            // Tested before the push, so the stack holds just the top-level object and the array.
            // Objects nested deeper inside an event do not match.
            if (c == '{' && stack.size() == 2 && stack[1] == '[' && memberAtTop == "events") offsets.push_back(i);
            stack.push_back(c);
        } else if (c == '}' || c == ']') {
            if (!stack.empty()) stack.pop_back();
        }
        // Any other character, such as the comma after a string value, shows that the last string
        // was not a name.
        if (c != ' ' && c != '\n' && c != '\r' && c != '\t') pendingName = false;
    }
    return offsets;
}

const char* TypeName(InputEvent::Type t) {
    switch (t) {
        case InputEvent::Type::Pointer:
            return "pointer";
        case InputEvent::Type::Key:
            return "key";
        case InputEvent::Type::Text:
            return "text";
    }
    return "?";
}

const char* ActionName(InputEvent::Action a) {
    switch (a) {
        case InputEvent::Action::Down:
            return "down";
        case InputEvent::Action::Move:
            return "move";
        case InputEvent::Action::Up:
            return "up";
        case InputEvent::Action::Repeat:
            return "repeat";
    }
    return "?";
}

// Finite, and not so large that it turns into infinity as a float.
bool FitsFloat(double v) {
    // NaN fails both comparisons, so it is refused along with the infinities.
    constexpr double kMax = static_cast<double>(std::numeric_limits<float>::max());
    return v >= -kMax && v <= kMax;
}

// A name from the file, as a refusal quotes it.
std::string Quoted(std::string_view text) { return "'" + CutText(text, kQuotedBytes) + "'"; }

// Empty when `value` is a frame number a replay may use, else the reason.
std::string CheckFrame(const Json& value, const char* member) {
    // The library keeps signed and unsigned integers apart, so both are accepted. A number such as
    // 3.0 is a float to it and is refused.
    const bool whole = value.is_number_unsigned() || (value.is_number_integer() && value.get<std::int64_t>() >= 0);
    if (!whole) return std::string("\"") + member + "\" must be a whole number, 0 or more";
    // Compared as 64 bits before callers narrow the number to int, so a huge value is refused and
    // not wrapped.
    if (value.get<std::uint64_t>() > static_cast<std::uint64_t>(InputRecording::kMaxFrames)) {
        return std::string("\"") + member + "\" " + DumpCut(value, -1, kQuotedBytes) + " is past the longest replay (" +
               std::to_string(InputRecording::kMaxFrames) + " frames)";
    }
    return {};
}

// Reads one event; an empty string on success, else the reason.
std::string ReadEvent(const Json& j, InputEvent& e) {
    if (!j.is_object()) return "an event is an object such as {\"frame\": 1, \"type\": \"key\", ...}";
    static const char* const kMembers[] = {"frame", "time", "type", "action", "x", "y", "key", "text"};
    for (const auto& [name, value] : j.items()) {
        bool known = false;
        // Unknown members are refused, so a misspelt name is reported and not silently ignored.
        for (const char* m : kMembers) known = known || name == m;
        if (!known) return "unknown member " + Quoted(name);
    }
    if (auto f = j.find("frame"); f != j.end()) {
        if (std::string why = CheckFrame(*f, "frame"); !why.empty()) return why;
        e.frame = f->get<int>();
    }
    if (auto t = j.find("time"); t != j.end()) {
        if (!t->is_number() || !std::isfinite(t->get<double>()) || t->get<double>() < 0.0) {
            return "\"time\" must be a number of seconds, 0 or more";
        }
        if (t->get<double>() > InputRecording::kMaxSeconds) {
            return "\"time\" " + DumpCut(*t, -1, kQuotedBytes) + " is past the longest replay (" +
                   std::to_string(static_cast<int>(InputRecording::kMaxSeconds)) + " s)";
        }
        e.time = t->get<double>();
    }
    // Both fields start at -1, so this means neither was given. An event may carry both.
    if (e.frame < 0 && e.time < 0.0) return "needs a \"frame\" (or a \"time\")";
    auto type = j.find("type");
    if (type == j.end() || !type->is_string()) return "needs a \"type\": \"pointer\", \"key\" or \"text\"";
    const std::string typeName = type->get<std::string>();
    auto action = j.find("action");
    // A non-string action reads as empty here and is refused on the next line, so below an empty
    // name means missing or "".
    std::string actionName = action != j.end() && action->is_string() ? action->get<std::string>() : "";
    if (action != j.end() && !action->is_string()) return "\"action\" must be a string";
    if (typeName == "pointer") {
        e.type = InputEvent::Type::Pointer;
        if (actionName == "down") {
            e.action = InputEvent::Action::Down;
        } else if (actionName == "move") {
            e.action = InputEvent::Action::Move;
        } else if (actionName == "up") {
            e.action = InputEvent::Action::Up;
        } else {
            return actionName.empty() ? "a pointer event needs an \"action\": \"down\", \"move\" or \"up\""
                                      : "unknown pointer action " + Quoted(actionName) + " (down, move, up)";
        }
        auto x = j.find("x");
        auto y = j.find("y");
        if (x == j.end() || y == j.end() || !x->is_number() || !y->is_number() ||
            !FitsFloat(x->get<double>()) || !FitsFloat(y->get<double>())) {
            return "a pointer event needs numbers \"x\" and \"y\" (screen pixels, origin bottom left)";
        }
        e.position = {x->get<float>(), y->get<float>()};
        // Members of another event type are refused too, since their values would otherwise be
        // dropped unnoticed.
        if (j.contains("key") || j.contains("text")) return "a pointer event has no \"key\" or \"text\"";
    } else if (typeName == "key") {
        e.type = InputEvent::Type::Key;
        if (actionName == "down") {
            e.action = InputEvent::Action::Down;
        } else if (actionName == "up") {
            e.action = InputEvent::Action::Up;
        } else if (actionName == "repeat") {
            e.action = InputEvent::Action::Repeat;
        } else {
            return actionName.empty() ? "a key event needs an \"action\": \"down\", \"up\" or \"repeat\""
                                      : "unknown key action " + Quoted(actionName) + " (down, up, repeat)";
        }
        auto key = j.find("key");
        if (key == j.end() || !key->is_string()) return "a key event needs a \"key\" name such as \"A\" or \"Escape\"";
        // A name that parses to Key::None is no use in a replay, so it is treated as unknown.
        if (!TryParse(key->get<std::string>(), e.key) || e.key == Key::None) {
            return "unknown key " + Quoted(key->get<std::string>());
        }
        if (j.contains("x") || j.contains("y") || j.contains("text")) return "a key event has no \"x\", \"y\" or \"text\"";
    } else if (typeName == "text") {
        e.type = InputEvent::Type::Text;
        // Text has one action only, so the file may leave it out, as ToJson does.
        e.action = InputEvent::Action::Down;
        auto text = j.find("text");
        if (text == j.end() || !text->is_string() || text->get<std::string>().empty()) {
            return "a text event needs a non-empty \"text\"";
        }
        if (!actionName.empty() && actionName != "down") return "a text event has no \"action\" but \"down\"";
        e.text = text->get<std::string>();
        if (j.contains("x") || j.contains("y") || j.contains("key")) return "a text event has no \"x\", \"y\" or \"key\"";
    } else {
        return "unknown type " + Quoted(typeName) + " (pointer, key, text)";
    }
    return {};
}

// Reads "steps"; an empty string on success, else the reason.
std::string ReadSteps(const Json& value, std::vector<InputRecording::Step>& out) {
    if (!value.is_array()) return "\"steps\" must be an array of [seconds, frames] pairs";
    // Frames accepted so far. Each count is held to what remains, so the total never passes
    // kMaxFrames and the subtraction below never goes negative: after pairs of 60 and 40 frames,
    // the next may hold at most kMaxFrames - 100.
    long long total = 0;
    for (size_t i = 0; i < value.size(); ++i) {
        const Json& pair = value[i];
        const std::string where = "\"steps\" " + std::to_string(i + 1) + ": ";
        if (!pair.is_array() || pair.size() != 2 || !pair[0].is_number()) {
            return where + "must be a pair [seconds, frames]";
        }
        const double seconds = pair[0].get<double>();
        // Written as a negated comparison so that NaN is refused as well.
        if (!(seconds > 0.0) || seconds > static_cast<double>(InputRecording::kMaxStepSeconds)) {
            return where + "a frame lasts more than 0 and at most " +
                   fmt::format("{}", InputRecording::kMaxStepSeconds) + " s";
        }
        const bool whole = pair[1].is_number_unsigned() || (pair[1].is_number_integer() && pair[1].get<std::int64_t>() > 0);
        // The order matters: "whole" is tested first because reading a string or an array as a
        // number would throw. Zero passes the unsigned half of that test, so it is checked here.
        if (!whole || pair[1].get<std::uint64_t>() == 0) return where + "the frame count must be a whole number, 1 or more";
        if (pair[1].get<std::uint64_t>() > static_cast<std::uint64_t>(InputRecording::kMaxFrames - total)) {
            return where + "more frames than the longest replay (" + std::to_string(InputRecording::kMaxFrames) +
                   " frames)";
        }
        total += pair[1].get<long long>();
        out.push_back({static_cast<float>(seconds), pair[1].get<int>()});
    }
    return {};
}

}  // namespace

// Packs equal neighbours into one entry: 0.016, 0.016, 0.033 become {0.016, 2} and {0.033, 1}. The
// comparison is exact on purpose, because merging nearly equal steps would change the replay.
void InputRecording::AddStep(float seconds) {
    if (!steps.empty() && steps.back().seconds == seconds) {
        ++steps.back().frames;
    } else {
        steps.push_back({seconds, 1});
    }
}

std::vector<float> InputRecording::FrameSteps() const {
    // The reverse of AddStep, one entry per frame: {0.016, 2} and {0.033, 1} give 0.016, 0.016,
    // 0.033. The result can be far larger than the steps.
    std::vector<float> out;
    for (const Step& s : steps) out.insert(out.end(), static_cast<size_t>(s.frames), s.seconds);
    return out;
}

std::optional<InputRecording> InputRecording::Parse(std::string_view text, const std::string& sourceName,
                                                    std::string* error) {
    auto fail = [&](size_t line, const std::string& reason) -> std::optional<InputRecording> {
        if (error) *error = sourceName + ":" + std::to_string(line) + ": " + reason;
        return std::nullopt;
    };
    Json doc;
    std::string notJson;
    // The parser's message is passed on as it is, without the prefix that fail would add.
    if (!ParseJson(text, sourceName, JsonLimits::Replay(), doc, notJson)) {
        if (error) *error = std::move(notJson);
        return std::nullopt;
    }
    if (!doc.is_object()) return fail(1, "expected an object with an \"events\" array");
    InputRecording rec;
    // The version may be missing; when present it must match exactly, so an older number is
    // refused like a newer one.
    if (auto v = doc.find("version"); v != doc.end()) {
        if (!v->is_number_integer() || v->get<long long>() != kVersion) {
            return fail(1, "unsupported \"version\" " + DumpCut(*v, -1, kQuotedBytes) + " (this build reads " +
                               std::to_string(kVersion) + ")");
        }
    }
    if (auto s = doc.find("screen"); s != doc.end()) {
        auto w = s->is_object() ? s->find("width") : s->end();
        auto h = s->is_object() ? s->find("height") : s->end();
        // The conditions run left to right: the type and presence tests must pass before the
        // numbers are read. The upper bound also makes the later narrowing to int exact.
        if (!s->is_object() || w == s->end() || h == s->end() || !w->is_number_integer() || !h->is_number_integer() ||
            w->get<long long>() <= 0 || h->get<long long>() <= 0 || w->get<long long>() > 100000 ||
            h->get<long long>() > 100000) {
            return fail(1, "\"screen\" must be {\"width\": W, \"height\": H} in pixels");
        }
        rec.screen = glm::ivec2(w->get<int>(), h->get<int>());
    }
    if (auto f = doc.find("frames"); f != doc.end()) {
        if (std::string why = CheckFrame(*f, "frames"); !why.empty()) return fail(1, why);
        rec.frames = f->get<int>();
    }
    if (auto st = doc.find("steps"); st != doc.end()) {
        if (std::string why = ReadSteps(*st, rec.steps); !why.empty()) return fail(1, why);
    }
    // Looks at the whole document before the events are read, so a misspelt "events" is reported
    // as an unknown member and not as a missing array.
    for (const auto& [name, value] : doc.items()) {
        if (name != "version" && name != "screen" && name != "frames" && name != "steps" && name != "events") {
            return fail(1, "unknown member " + Quoted(name) + " (version, screen, frames, steps, events)");
        }
    }
    auto events = doc.find("events");
    if (events == doc.end() || !events->is_array()) return fail(1, "no \"events\" array");
    // EventOffsets expects valid JSON, which ParseJson has established by now.
    const std::vector<size_t> offsets = EventOffsets(text);
    // The offsets ascend, so one walk over the text numbers all their lines.
    std::vector<size_t> lines(offsets.size(), 1);
    size_t line = 1;
    size_t at = 0;
    for (size_t k = 0; k < offsets.size(); ++k) {
        for (; at < offsets[k]; ++at) line += text[at] == '\n' ? 1 : 0;
        lines[k] = line;
    }
    // Frames and times are tracked apart, and an event without one of them leaves that track as it
    // was. Equal values pass, since several events may share a frame: 5, 5, 9 is accepted, 9 then
    // 5 is not.
    int lastFrame = -1;
    double lastTime = -1.0;
    for (size_t i = 0; i < events->size(); ++i) {
        const size_t eventLine = i < lines.size() ? lines[i] : 1;
        const std::string where = "event " + std::to_string(i + 1) + ": ";
        InputEvent e;
        std::string reason = ReadEvent((*events)[i], e);
        if (!reason.empty()) return fail(eventLine, where + reason);
        if (e.frame >= 0) {
            if (e.frame < lastFrame) {
                return fail(eventLine, where + "frame " + std::to_string(e.frame) + " comes before the previous frame " +
                                      std::to_string(lastFrame));
            }
            lastFrame = e.frame;
        }
        if (e.time >= 0.0) {
            if (e.time < lastTime) return fail(eventLine, where + "time goes backwards");
            lastTime = e.time;
        }
        rec.events.push_back(std::move(e));
    }
    return rec;
}

std::optional<InputRecording> InputRecording::Load(const std::filesystem::path& path, std::string* error) {
    std::string text;
    std::string why;
    // The size limit for replays is handed to the reader along with the path, which also serves as
    // the source name in messages.
    if (!ReadTextFile(path, path.string(), JsonLimits::Replay().maxBytes, text, why)) {
        if (error) *error = std::move(why);
        return std::nullopt;
    }
    return Parse(text, path.string(), error);
}

// Optional parts are left out when unset, and Parse accepts their absence.
std::string InputRecording::ToJson() const {
    std::string out = "{\"version\":" + std::to_string(kVersion);
    if (screen) {
        out += ",\"screen\":{\"width\":" + std::to_string(screen->x) + ",\"height\":" + std::to_string(screen->y) + "}";
    }
    if (frames) out += ",\"frames\":" + std::to_string(*frames);
    if (!steps.empty()) {
        // The shortest text that reads back as the same float: a replay steps exactly as recorded.
        out += ",\"steps\":[";
        for (size_t i = 0; i < steps.size(); ++i) {
            out += fmt::format("{}[{},{}]", i == 0 ? "" : ",", steps[i].seconds, steps[i].frames);
        }
        out += "]";
    }
    out += ",\"events\":[";
    for (size_t i = 0; i < events.size(); ++i) {
        const InputEvent& e = events[i];
        Json j;
        // Negative means not given, and the reader refuses negative numbers, so such fields must
        // be left out.
        if (e.frame >= 0) j["frame"] = e.frame;
        if (e.time >= 0.0) j["time"] = e.time;
        j["type"] = TypeName(e.type);
        if (e.type != InputEvent::Type::Text) j["action"] = ActionName(e.action);
        if (e.type == InputEvent::Type::Pointer) {
            j["x"] = e.position.x;
            j["y"] = e.position.y;
        } else if (e.type == InputEvent::Type::Key) {
            j["key"] = ToString(e.key);
        } else {
            j["text"] = e.text;
        }
        out += i == 0 ? "\n" : ",\n";
        // The replace handler swaps invalid UTF-8 for the replacement character; the library's
        // default would throw and lose the whole recording.
        out += j.dump(-1, ' ', false, Json::error_handler_t::replace);
    }
    out += "\n]}\n";
    return out;
}

int InputRecording::LastFrame(double fixedDt) const {
    // A stated length wins, even when events lie beyond it. Otherwise the result is the larger of
    // the total of the steps and the latest event's frame, and 0 for an empty recording.
    if (frames) return *frames;
    long long stepped = 0;
    for (const Step& s : steps) stepped += s.frames;  // at most kMaxFrames, checked on reading
    int last = static_cast<int>(std::min<long long>(stepped, std::numeric_limits<int>::max()));
    for (const InputEvent& e : events) {
        int f = e.frame;
        // Events with only a time need a fixed step to be placed. Without a positive one f stays
        // negative and cannot raise the result.
        if (f < 0 && fixedDt > 0.0) {
            // Times are at most kMaxSeconds, but a tiny step could still count past an int.
            const double frame = std::ceil(e.time / fixedDt - 1e-6);
            // The range is checked before the cast, because converting a double too large for int
            // is undefined behaviour.
            f = frame >= static_cast<double>(std::numeric_limits<int>::max()) ? std::numeric_limits<int>::max()
                                                                             : static_cast<int>(std::max(frame, 0.0));
        }
        last = std::max(last, f);
    }
    return last;
}

bool InputRecording::Save(const std::filesystem::path& path, std::string* error) const {
    // Binary mode keeps each line break a single byte on every platform, and an existing file is
    // replaced.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (out) out << ToJson();
    // A file that did not open also leaves the stream failed, so this one check covers that case
    // too.
    if (!out) {
        if (error) *error = path.string() + ": cannot be written";
        return false;
    }
    return true;
}

}  // namespace engine
