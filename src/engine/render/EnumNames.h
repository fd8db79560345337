#pragma once

#include <array>
#include <string_view>

// Name tables behind the ToString/Parse pairs of the render and animation enums (values 0..N-1).
namespace engine::enum_names {

template <class E, size_t N>
const char* Name(const std::array<const char*, N>& names, E value) {
    auto i = static_cast<size_t>(value);
    return i < N ? names[i] : "";
}

template <class E, size_t N>
bool Parse(const std::array<const char*, N>& names, std::string_view text, E& out) {
    for (size_t i = 0; i < N; ++i) {
        if (text == names[i]) {
            out = static_cast<E>(i);
            return true;
        }
    }
    return false;
}

}  // namespace engine::enum_names
