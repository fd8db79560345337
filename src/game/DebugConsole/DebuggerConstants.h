#pragma once

#include <algorithm>
#include <array>
#include <string_view>

namespace game {

// The console's categories; each value is its own name. "Ignore" is a tag, not a category: a
// member tagged with it is kept off the console.
struct DebuggerConstants {
    static constexpr std::string_view Ignore = "Ignore";
    static constexpr std::string_view CommonActions = "CommonActions";
    static constexpr std::string_view LevelActions = "LevelActions";
    static constexpr std::string_view AbConfigs = "AbConfigs";
    static constexpr std::string_view AdsActions = "AdsActions";
    static constexpr std::string_view RandomLevels = "RandomLevels";
    static constexpr std::string_view Currencies = "Currencies";
    static constexpr std::string_view Inventory = "Inventory";
    static constexpr std::string_view Notifs = "Notifs";
    static constexpr std::string_view Infos = "Infos";
    static constexpr std::string_view Console = "Console";
    static constexpr std::string_view DebugFiles = "DebugFiles";
    static constexpr std::string_view Other = "Other";

    // Every constant, in declaration order.
    static constexpr std::array<std::string_view, 13> All = {
        Ignore, CommonActions, LevelActions, AbConfigs, AdsActions, RandomLevels, Currencies,
        Inventory, Notifs, Infos, Console, DebugFiles, Other};
};

}  // namespace game
