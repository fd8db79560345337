#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// The description tag of a member: its category, or on an integer field the action to run after
// the field changes.
struct Description {
    std::string text;
};
// A description tag that a member may carry several times.
struct MultipleDecription {
    std::string text;
};

struct DebugTags {
    std::optional<Description> description;
    std::vector<MultipleDecription> multiple;

    // The texts of every tag the member carries: the single one first, then the repeated ones.
    std::vector<std::string> Collect() const;
};

struct DebugFieldMember {
    std::string name;
    DebugTags tags;
    std::function<int()> get;
    std::function<void(int)> set;
};

struct DebugPropertyMember {
    std::string name;
    DebugTags tags;
    std::function<std::string()> read;
};

struct DebugMethodMember {
    std::string name;
    DebugTags tags;
    std::function<void()> invoke;
};

struct DebugReturnMethodMember {
    std::string name;
    DebugTags tags;
    std::function<std::string()> invoke;
};

// What the console can see of an object, in member order. C++ has no reflection, so the object
// lists its own fields, readable values and actions here.
struct DebugMemberTable {
    std::vector<DebugFieldMember> fields;
    std::vector<DebugPropertyMember> properties;
    std::vector<DebugMethodMember> methods;
    std::vector<DebugReturnMethodMember> returnMethods;

    const DebugFieldMember* FindField(std::string_view name) const;
    const DebugPropertyMember* FindProperty(std::string_view name) const;
    const DebugMethodMember* FindMethod(std::string_view name) const;
    const DebugReturnMethodMember* FindReturnMethod(std::string_view name) const;

    // Runs the action (with or without a result) of that name; false when there is none.
    bool Call(std::string_view name) const;
    // Names of the actions without a result that carry at least one tag, in member order.
    std::vector<std::string> TaggedMethodNames() const;
};

}  // namespace game
