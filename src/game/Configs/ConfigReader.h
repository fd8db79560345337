#pragma once

// Reads configuration assets (JSON under assets/config/) into plain records. Include only from
// .cpp files: it brings nlohmann::json.
//
//   ConfigReader r(json, "assets/config/BalanceConfig.json");
//   r.Read("XpPerPart", config.XpPerPart);          // absent: keeps the record's default
//   r.ReadList("ObjectsColorsSettings", config.ObjectsColorsSettings,
//              [](ConfigReader& e, ObjectColor& c) { e.Read("ID", c.ID); e.Read("Color", c.Color); });
//   if (!r.ok()) ... r.error() is "assets/config/BalanceConfig.json: /XpPerPart: expected an integer"
//
// The first problem is kept (later ones are usually its echoes); reading goes on so a caller can
// stay simple, but a record from a reader that is not ok() must not be used.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

namespace game {

using Json = nlohmann::ordered_json;

class ConfigReader {
public:
    ConfigReader(const Json& node, std::string file) : node_(&node), state_(std::make_shared<State>()) {
        state_->file = std::move(file);
    }

    bool ok() const { return state_->error.empty(); }
    const std::string& error() const { return state_->error; }
    const std::string& file() const { return state_->file; }
    const std::string& path() const { return path_; }
    const Json& node() const { return *node_; }
    bool Has(std::string_view name) const { return node_->is_object() && node_->contains(name); }

    // Reports a problem at this node (or at one of its members).
    void Fail(std::string_view message, std::string_view member = {}) const {
        if (!state_->error.empty()) return;
        std::string at = path_;
        if (!member.empty()) at += "/" + std::string(member);
        state_->error = state_->file + ": " + (at.empty() ? "/" : at) + ": " + std::string(message);
    }

    // The node must be an object for members to be read.
    bool ExpectObject() const {
        if (node_->is_object()) return true;
        Fail("expected an object");
        return false;
    }

    template <class T>
    void Read(std::string_view name, T& out) const {
        if (!node_->is_object()) return ExpectObjectOnce();
        auto it = node_->find(name);
        if (it == node_->end() || it->is_null()) return;
        ConfigReader child = Child(*it, std::string(name));
        child.ReadValue(out);
    }

    // Like Read, but the member must be present.
    template <class T>
    void Require(std::string_view name, T& out) const {
        if (node_->is_object() && !node_->contains(name)) return Fail("missing member", name);
        Read(name, out);
    }

    // A list of objects (or values) read element by element; absent keeps `out`.
    template <class T, class Fn>
    void ReadList(std::string_view name, std::vector<T>& out, Fn&& readElement) const {
        if (!node_->is_object()) return ExpectObjectOnce();
        auto it = node_->find(name);
        if (it == node_->end() || it->is_null()) return;
        if (!it->is_array()) return Fail("expected an array", name);
        std::vector<T> items;
        items.reserve(it->size());
        for (size_t i = 0; i < it->size(); ++i) {
            ConfigReader element = Child((*it)[i], std::string(name) + "/" + std::to_string(i));
            T item{};
            readElement(element, item);
            items.push_back(std::move(item));
        }
        out = std::move(items);
    }

    // The reader of one member object, for nested records.
    std::optional<ConfigReader> Member(std::string_view name) const {
        if (!node_->is_object()) return std::nullopt;
        auto it = node_->find(name);
        if (it == node_->end() || it->is_null()) return std::nullopt;
        return Child(*it, std::string(name));
    }

    // Value readers; public so list elements of plain values can use them.
    void ReadValue(bool& out) const {
        if (!node_->is_boolean()) return Fail("expected true or false");
        out = node_->get<bool>();
    }
    void ReadValue(int& out) const {
        if (!node_->is_number_integer()) return Fail("expected an integer");
        auto v = node_->get<long long>();
        if (v < INT32_MIN || v > INT32_MAX) return Fail("integer out of 32-bit range");
        out = static_cast<int>(v);
    }
    void ReadValue(float& out) const {
        if (!node_->is_number()) return Fail("expected a number");
        out = node_->get<float>();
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
            glm::vec3 rgb;
            ReadVector(&rgb.x, 3);
            out = glm::vec4(rgb, 1.0f);
            return;
        }
        ReadVector(&out.x, 4);
    }
    // Enumerations by name (or by number); needs `bool Parse(std::string_view, E&)` beside E.
    template <class E>
        requires std::is_enum_v<E>
    void ReadValue(E& out) const {
        if (node_->is_number_integer()) {
            out = static_cast<E>(node_->get<int>());
            return;
        }
        if (!node_->is_string()) return Fail("expected a name");
        const auto text = node_->get<std::string>();
        if (!Parse(text, out)) Fail("unknown value '" + text + "'");
    }
    template <class T>
    void ReadValue(std::vector<T>& out) const {
        if (!node_->is_array()) return Fail("expected an array");
        std::vector<T> items(node_->size());
        for (size_t i = 0; i < node_->size(); ++i) Child((*node_)[i], std::to_string(i)).ReadValue(items[i]);
        out = std::move(items);
    }

private:
    struct State {
        std::string file;
        std::string error;
    };
    ConfigReader(const Json& node, std::shared_ptr<State> state, std::string path)
        : node_(&node), state_(std::move(state)), path_(std::move(path)) {}
    ConfigReader Child(const Json& node, const std::string& name) const {
        return ConfigReader(node, state_, path_ + "/" + name);
    }
    void ExpectObjectOnce() const { Fail("expected an object"); }
    void ReadVector(float* out, size_t n) const {
        if (!node_->is_array() || node_->size() != n) {
            return Fail("expected an array of " + std::to_string(n) + " numbers");
        }
        for (size_t i = 0; i < n; ++i) {
            if (!(*node_)[i].is_number()) return Fail("expected an array of " + std::to_string(n) + " numbers");
            out[i] = (*node_)[i].get<float>();
        }
    }
    void ReadHexColour(glm::vec4& out) const {
        const auto text = node_->get<std::string>();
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

// Parses a whole configuration file; on a syntax error `error` names the file and the position.
inline std::optional<Json> ParseConfigText(const std::string& text, const std::string& file, std::string& error) {
    try {
        return Json::parse(text);
    } catch (const Json::parse_error& e) {
        error = file + ": invalid JSON: " + e.what();
        return std::nullopt;
    }
}

}  // namespace game
