#pragma once

// Include only from .cpp files: brings nlohmann::json.

#include <type_traits>

#include <nlohmann/json.hpp>

namespace game {

// JSON array builders of the save document.
class JUtils {
public:
    // Each enumeration value's number, in sequence order.
    template <class Range>
    static nlohmann::ordered_json ToJArray(const Range& source) {
        nlohmann::ordered_json array = nlohmann::ordered_json::array();
        for (const auto& value : source) {
            static_assert(std::is_enum_v<std::decay_t<decltype(value)>>, "ToJArray(source) takes enumeration values");
            array.push_back(static_cast<std::underlying_type_t<std::decay_t<decltype(value)>>>(value));
        }
        return array;
    }

    // Each element turned into a JSON object by `converter`, in sequence order.
    template <class Range, class Converter>
    static nlohmann::ordered_json ToJArray(const Range& source, Converter&& converter) {
        nlohmann::ordered_json array = nlohmann::ordered_json::array();
        for (const auto& element : source) array.push_back(converter(element));
        return array;
    }
};

}  // namespace game
