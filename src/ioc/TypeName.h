#pragma once

#include <string>
#include <typeindex>
#include <typeinfo>

namespace ioc {

// "game::ProgressManager" rather than the mangled name, for log lines that must say what to fix.
std::string ReadableTypeName(std::type_index type);

template <class T>
std::string TypeName() {
    return ReadableTypeName(std::type_index(typeid(T)));
}

}  // namespace ioc
