#pragma once

#include <string>
#include <vector>

namespace game {

// One category of the console and the members shown on its page, each list in member order.
struct CategoryInfo {
    std::string CategoryName;
    std::vector<std::string> FieldNames;
    std::vector<std::string> PropertyNames;
    // Actions without a result.
    std::vector<std::string> MethodNames;
    // Actions with a result.
    std::vector<std::string> ReturnMethodNames;
};

}  // namespace game
