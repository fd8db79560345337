#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <utility>

namespace engine {

// A fixed table of (value, name) pairs behind an enumeration's ToString/Parse pair, so the names
// that are stored or printed are written once. Every enumeration of the engine and the game uses
// it; each keeps its own `ToString(v)` / `Parse(text, out)` pair beside the enum, found by ADL.
//
//     inline constexpr auto kModeNames = engine::MakeEnumNames(std::pair{Mode::Fast, "Fast"}, ...);
//     inline std::string_view ToString(Mode v) { return kModeNames.Name(v); }
//     inline bool Parse(std::string_view text, Mode& out) { return kModeNames.ParseInto(text, out); }
//
// Names are string literals, so a name's data() is null-terminated and lives for the program:
// a `const char* ToString` may return Name(v).data().
template <class E, size_t N>
struct EnumNames {
    std::array<std::pair<E, std::string_view>, N> entries;

    // "" for a value without a name.
    constexpr std::string_view Name(E value) const {
        for (const auto& [v, n] : entries) {
            if (v == value) return n;
        }
        return "";
    }
    constexpr std::optional<E> Parse(std::string_view name) const {
        for (const auto& [v, n] : entries) {
            if (n == name) return v;
        }
        return std::nullopt;
    }
    // False, and `out` untouched, for an unknown name.
    constexpr bool ParseInto(std::string_view name, E& out) const {
        auto v = Parse(name);
        if (v) out = *v;
        return v.has_value();
    }
};

// Takes the pairs as std::pair{value, "Name"}, the name a string literal.
template <class E, class... T>
constexpr auto MakeEnumNames(std::pair<E, T>... entries) {
    return EnumNames<E, sizeof...(T)>{{std::pair<E, std::string_view>(entries.first, entries.second)...}};
}

}  // namespace engine
