#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <utility>

namespace game {

// A fixed table of (value, name) pairs behind every enumeration's ToString/Parse pair, so the
// names that are stored or printed are written once.
template <class E, size_t N>
struct EnumNames {
    std::array<std::pair<E, std::string_view>, N> entries;

    constexpr std::string_view Name(E value) const {
        for (const auto& [v, n] : entries) {
            if (v == value) return n;
        }
        return {};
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

template <class E, class... T>
constexpr auto MakeEnumNames(std::pair<E, T>... entries) {
    return EnumNames<E, sizeof...(T)>{{std::pair<E, std::string_view>(entries.first, entries.second)...}};
}

}  // namespace game
