#pragma once

#include <cctype>
#include <sstream>
#include <string>

namespace testsupport {

// A readable GoogleTest name for a table case: letters and digits kept, every other run of
// characters one '_' ("bad field type" -> "bad_field_type", 0.5 -> "0_5"). The name must stay the
// same from build to build, so it is made from the case's values, never from its address.
inline std::string CaseName(const std::string& text) {
    std::string name;
    for (char c : text) {
        if (std::isalnum(static_cast<unsigned char>(c))) {
            name += c;
        } else if (!name.empty() && name.back() != '_') {
            name += '_';
        }
    }
    while (!name.empty() && name.back() == '_') name.pop_back();
    return name;
}

template <typename T>
std::string CaseNumber(T value) {
    std::ostringstream out;
    out << (value < 0 ? "minus" : "") << (value < 0 ? -value : value);
    return CaseName(out.str());
}

}  // namespace testsupport
