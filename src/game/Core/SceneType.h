/*
 * Lists the scenes that can be requested and maps each to its text name. ScenesLoader passes these
 * names to the engine as scene names, so the text must match the scenes exactly.
 */
#pragma once

#include <optional>
#include <string_view>

#include "engine/core/EnumNames.h"

namespace game {

enum class SceneType : int {
    WinPanel = 0,
    LosePanel = 1,
    SettingsPanel = 2,
    PausePanel = 3,
    // ScenesLoader routes this value to a separate path that skips the pause wait and the
    // duplicate check.
    LoadingScene = 4,
    GamePanel = 5,
    LevelUpPanel = 6,
    LobbyPanel = 7,
    RefillLives = 8,
    BuyBooster = 9,
    RewardPanel = 10,
    ExitWarning = 11,
};

// A new enumerator needs a pair here too, because both directions of conversion read this table.
inline constexpr auto kSceneTypeNames = engine::MakeEnumNames(
    std::pair{SceneType::WinPanel, "WinPanel"},
    std::pair{SceneType::LosePanel, "LosePanel"},
    std::pair{SceneType::SettingsPanel, "SettingsPanel"},
    std::pair{SceneType::PausePanel, "PausePanel"},
    std::pair{SceneType::LoadingScene, "LoadingScene"},
    std::pair{SceneType::GamePanel, "GamePanel"},
    std::pair{SceneType::LevelUpPanel, "LevelUpPanel"},
    std::pair{SceneType::LobbyPanel, "LobbyPanel"},
    std::pair{SceneType::RefillLives, "RefillLives"},
    std::pair{SceneType::BuyBooster, "BuyBooster"},
    std::pair{SceneType::RewardPanel, "RewardPanel"},
    std::pair{SceneType::ExitWarning, "ExitWarning"});

inline std::string_view ToString(SceneType value) { return kSceneTypeNames.Name(value); }
// The result is optional, so callers must check it before use.
inline std::optional<SceneType> ParseSceneType(std::string_view name) { return kSceneTypeNames.Parse(name); }
// The form template readers look up.
inline bool Parse(std::string_view name, SceneType& out) { return kSceneTypeNames.ParseInto(name, out); }

}  // namespace game
