#pragma once

// Reads a parsed JSON document (engine/core/JsonText.h) into plain records, naming every problem
// by its JSON path. Include only from .cpp files: it brings nlohmann::json.
//
//   JsonReader r(json, "assets/config/BalanceConfig.json");
//   r.Read("XpPerPart", config.XpPerPart);           // absent or null: keeps the record's default
//   r.ReadNonNegative("costRevive", config.costRevive);
//   r.ReadList("ObjectsColorsSettings", config.ObjectsColorsSettings,
//              [](const JsonReader& e, ObjectColor& c) { e.Read("ID", c.ID); e.Read("Color", c.Color); });
//   if (!r.ok()) ... r.error() is "assets/config/BalanceConfig.json: /XpPerPart: expected an integer"
//
// A refused value leaves its field alone. Reading goes on after a problem, so a caller can stay
// simple: error() is the first problem (later ones are often its echoes), problems() all of them
// (the first kMaxProblems), for readers that skip what is wrong and keep the rest.
//
// Integers are range-checked into the field's own type (2147483648 does not fit an int, nor
// 18446744073709551615, which a careless read turns into -1); floats must fit a float;
// enumerations are read by name or by number, and a number must be one of the defined values
// (needs `ToString(E)` and `bool Parse(std::string_view, E&)` beside E; ToString of a value that
// is not defined is empty).

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/JsonText.h"

namespace engine {

template <class E>
concept JsonEnum = std::is_enum_v<E> && requires(E e, std::string_view text) {
    { ToString(e) } -> std::convertible_to<std::string_view>;
    { Parse(text, e) } -> std::same_as<bool>;
};

class JsonReader {
public:
    static constexpr size_t kMaxProblems = 64;

    // `path` is where `node` sits in its document ("/progress"), for documents read in parts.
    JsonReader(const Json& node, std::string file, std::string path = {})
        : node_(&node), state_(std::make_shared<State>()), path_(std::move(path)) {
        state_->file = std::move(file);
    }

    bool ok() const { return state_->problems.empty(); }
    // "FILE: /json/path: message" of the first problem; empty when ok().
    const std::string& error() const {
        static const std::string none;
        return ok() ? none : state_->problems.front();
    }
    const std::vector<std::string>& problems() const { return state_->problems; }
    // "/json/path: message" of the first problem (error() without the file); empty when ok().
    const std::string& errorInDocument() const { return state_->firstInDocument; }
    const std::string& file() const { return state_->file; }
    // JSON path of this node ("" for the document itself).
    const std::string& path() const { return path_; }
    const Json& node() const { return *node_; }
    bool Has(std::string_view name) const { return node_->is_object() && node_->contains(name); }

    // Reports a problem at this node (or at one of its members).
    void Fail(std::string_view message, std::string_view member = {}) const {
        if (state_->problems.size() >= kMaxProblems) return;
        std::string at = path_;
        if (!member.empty()) at += "/" + Segment(member);
        std::string inDocument = (at.empty() ? "/" : at) + ": " + std::string(message);
        if (state_->problems.empty()) state_->firstInDocument = inDocument;
        state_->problems.push_back(state_->file + ": " + std::move(inDocument));
    }

    // The node must be an object for members to be read.
    bool ExpectObject() const {
        if (node_->is_object()) return true;
        Fail("expected an object");
        return false;
    }

    template <class T>
    void Read(std::string_view name, T& out) const {
        if (auto child = Find(name)) child->ReadValue(out);
    }

    // Like Read, but the member must be present.
    template <class T>
    void Require(std::string_view name, T& out) const {
        if (node_->is_object() && !node_->contains(name)) return Fail("missing member", name);
        Read(name, out);
    }

    // Counts, amounts and durations: like Read, and a negative value is refused.
    template <class T>
        requires std::is_arithmetic_v<T>
    void ReadNonNegative(std::string_view name, T& out) const {
        if (auto child = Find(name)) child->ReadNonNegativeValue(out);
    }
    template <class T>
        requires std::is_arithmetic_v<T>
    void ReadNonNegativeValue(T& out) const {
        T value = out;
        const size_t before = state_->problems.size();
        ReadValue(value);
        if (state_->problems.size() != before) return;
        if (value < T{}) return Fail("must be 0 or more, not " + DumpCut(*node_, -1, kQuotedBytes));
        out = value;
    }

    // A list of objects (or values) read element by element; absent keeps `out`.
    template <class T, class Fn>
    void ReadList(std::string_view name, std::vector<T>& out, Fn&& readElement) const {
        auto list = Find(name);
        if (!list) return;
        if (!list->node_->is_array()) return Fail("expected an array", name);
        std::vector<T> items;
        items.reserve(list->node_->size());
        for (size_t i = 0; i < list->node_->size(); ++i) {
            JsonReader element = list->Child((*list->node_)[i], std::to_string(i));
            T item{};
            readElement(element, item);
            items.push_back(std::move(item));
        }
        out = std::move(items);
    }

    // Calls fn(name, reader) for each member of this object, in document order (a linear walk:
    // looking each name up again would be quadratic on a large object).
    template <class Fn>
    void ForEachMember(Fn&& fn) const {
        if (!ExpectObject()) return;
        for (auto it = node_->begin(); it != node_->end(); ++it) {
            const JsonReader member = Child(*it, it.key());
            fn(std::string_view(it.key()), member);
        }
    }

    // Calls fn(index, reader) for each element of this array; reports a node that is not one.
    template <class Fn>
    void ForEachElement(Fn&& fn) const {
        if (!node_->is_array()) return Fail("expected an array");
        for (size_t i = 0; i < node_->size(); ++i) {
            const JsonReader element = Child((*node_)[i], std::to_string(i));
            fn(i, element);
        }
    }

    // The reader of one member object, for nested records; none when it is absent or null, or
    // when this node is not an object.
    std::optional<JsonReader> Member(std::string_view name) const {
        if (!node_->is_object()) return std::nullopt;
        return Find(name);
    }

    // Value readers; public so list elements of plain values can use them.
    void ReadValue(bool& out) const {
        if (!node_->is_boolean()) return Fail("expected true or false");
        out = node_->get<bool>();
    }
    template <class I>
        requires(std::is_integral_v<I> && !std::is_same_v<I, bool>)
    void ReadValue(I& out) const {
        if (!node_->is_number_integer()) return Fail("expected an integer");
        bool fits = false;
        if (node_->is_number_unsigned()) {
            const auto v = node_->get<std::uint64_t>();
            fits = v <= static_cast<std::uint64_t>(std::numeric_limits<I>::max());
        } else {
            const auto v = node_->get<std::int64_t>();
            fits = std::is_signed_v<I> ? v >= static_cast<std::int64_t>(std::numeric_limits<I>::min()) &&
                                             v <= static_cast<std::int64_t>(std::numeric_limits<I>::max())
                                       : v >= 0 && static_cast<std::uint64_t>(v) <=
                                                       static_cast<std::uint64_t>(std::numeric_limits<I>::max());
        }
        if (!fits) {
            return Fail("integer " + DumpCut(*node_, -1, kQuotedBytes) + " out of " +
                        std::to_string(sizeof(I) * 8) + "-bit range");
        }
        out = node_->get<I>();
    }
    void ReadValue(float& out) const {
        if (!node_->is_number()) return Fail("expected a number");
        const double v = node_->get<double>();
        constexpr double kMax = static_cast<double>(std::numeric_limits<float>::max());
        if (v > kMax || v < -kMax) {
            return Fail("number " + DumpCut(*node_, -1, kQuotedBytes) + " out of 32-bit float range");
        }
        out = static_cast<float>(v);
    }
    void ReadValue(double& out) const {
        if (!node_->is_number()) return Fail("expected a number");
        out = node_->get<double>();
    }
    void ReadValue(std::string& out) const {
        if (!node_->is_string()) return Fail("expected a string");
        out = node_->get<std::string>();
    }
    void ReadValue(glm::vec3& out) const { ReadVector(&out.x, 3); }
    void ReadValue(glm::vec2& out) const { ReadVector(&out.x, 2); }
    // Colours: [r, g, b] or [r, g, b, a] in 0..1, or "#RRGGBB" / "#RRGGBBAA".
    void ReadValue(glm::vec4& out) const {
        if (node_->is_string()) return ReadHexColour(out);
        if (node_->is_array() && node_->size() == 3) {
            glm::vec3 rgb(0.0f);
            if (!ReadVector(&rgb.x, 3)) return;
            out = glm::vec4(rgb, 1.0f);
            return;
        }
        ReadVector(&out.x, 4);
    }
    template <JsonEnum E>
    void ReadValue(E& out) const {
        if (node_->is_number_integer()) {
            std::underlying_type_t<E> n{};
            const size_t before = state_->problems.size();
            ReadValue(n);
            if (state_->problems.size() != before) return;
            if (!IsNamed(static_cast<E>(n))) return Fail("unknown value " + std::to_string(n));
            out = static_cast<E>(n);
            return;
        }
        if (!node_->is_string()) return Fail("expected a name");
        const auto& text = node_->get_ref<const std::string&>();
        if (!Parse(std::string_view(text), out)) Fail("unknown value '" + CutText(text, kQuotedBytes) + "'");
    }
    // Types that bring their own reader, `void ReadJson(const JsonReader&, T&)` beside the type
    // (found by ADL): AnimationCurve and Gradient (engine/tween/CurveJson.h).
    template <class T>
        requires requires(const JsonReader& r, T& t) { ReadJson(r, t); }
    void ReadValue(T& out) const { ReadJson(*this, out); }
    template <class T>
    void ReadValue(std::vector<T>& out) const {
        if (!node_->is_array()) return Fail("expected an array");
        std::vector<T> items(node_->size());
        const size_t before = state_->problems.size();
        for (size_t i = 0; i < node_->size(); ++i) Child((*node_)[i], std::to_string(i)).ReadValue(items[i]);
        if (state_->problems.size() == before) out = std::move(items);
    }

private:
    struct State {
        std::string file;
        std::vector<std::string> problems;
        std::string firstInDocument;
    };
    JsonReader(const Json& node, std::shared_ptr<State> state, std::string path)
        : node_(&node), state_(std::move(state)), path_(std::move(path)) {}
    JsonReader Child(const Json& node, std::string_view name) const {
        return JsonReader(node, state_, path_ + "/" + Segment(name));
    }
    // A member name as a path segment, cut so that a long name cannot flood the message.
    static std::string Segment(std::string_view name) { return CutText(name, kQuotedBytes); }
    // The member's reader; none when it is absent or null. Reports a node that is not an object.
    std::optional<JsonReader> Find(std::string_view name) const {
        if (!node_->is_object()) {
            Fail("expected an object");
            return std::nullopt;
        }
        auto it = node_->find(name);
        if (it == node_->end() || it->is_null()) return std::nullopt;
        return Child(*it, name);
    }
    // A defined value has a name; ToString of any other number is empty (or null).
    template <JsonEnum E>
    static bool IsNamed(E value) {
        const auto name = ToString(value);
        if constexpr (std::is_pointer_v<decltype(name)>) {
            return name != nullptr && *name != '\0';
        } else {
            return !std::string_view(name).empty();
        }
    }
    bool ReadVector(float* out, size_t n) const {
        const std::string expected = "expected an array of " + std::to_string(n) + " numbers";
        if (!node_->is_array() || node_->size() != n) {
            Fail(expected);
            return false;
        }
        float values[4] = {};
        for (size_t i = 0; i < n; ++i) {
            const size_t before = state_->problems.size();
            Child((*node_)[i], std::to_string(i)).ReadValue(values[i]);
            if (state_->problems.size() != before) return false;
        }
        for (size_t i = 0; i < n; ++i) out[i] = values[i];
        return true;
    }
    void ReadHexColour(glm::vec4& out) const {
        const auto& text = node_->get_ref<const std::string&>();
        auto hex = [](char c) -> int {
            if (c >= '0' && c <= '9') return c - '0';
            if (c >= 'a' && c <= 'f') return c - 'a' + 10;
            if (c >= 'A' && c <= 'F') return c - 'A' + 10;
            return -1;
        };
        if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return Fail("expected a colour like \"#RRGGBB\"");
        float c[4] = {1, 1, 1, 1};
        for (size_t i = 0; i * 2 + 1 < text.size(); ++i) {
            int hi = hex(text[1 + i * 2]), lo = hex(text[2 + i * 2]);
            if (hi < 0 || lo < 0) return Fail("expected a colour like \"#RRGGBB\"");
            c[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
        }
        out = glm::vec4(c[0], c[1], c[2], c[3]);
    }

    const Json* node_;
    std::shared_ptr<State> state_;
    std::string path_;
};

}  // namespace engine
