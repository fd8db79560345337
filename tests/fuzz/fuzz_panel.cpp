// Panel templates (assets/prefabs/UI/Panels/*.json): the text stands in for one panel's file
// (the first byte picks which) and the game's own panel scene builder makes the panel from it,
// canvas and group included, then one frame lays it out.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "FuzzSupport.h"
#include "engine/core/JsonPrefab.h"
#include "engine/core/Resources.h"
#include "game/Core/SceneType.h"
#include "game/Scenes/PanelScenes.h"
#include "game/Scenes/RegisterScenes.h"

namespace {

using game::SceneType;
constexpr std::array kPanels{SceneType::WinPanel,   SceneType::LosePanel,    SceneType::SettingsPanel,
                             SceneType::PausePanel, SceneType::GamePanel,    SceneType::LevelUpPanel,
                             SceneType::LobbyPanel, SceneType::RefillLives,  SceneType::BuyBooster,
                             SceneType::RewardPanel, SceneType::ExitWarning};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const SceneType type = kPanels[data[0] % kPanels.size()];
    auto e = fuzz::FreshEngine();
    game::RegisterScenes();
    const std::string path = game::PanelTemplatePath(type);
    auto prefab = engine::JsonPrefab::Parse(fuzz::Text(data + 1, size - 1), "assets/" + path + ".json",
                                            std::string(game::ToString(type)));
    if (!prefab) return 0;
    engine::Resources::Register(path, prefab);
    game::BuildPanelScene(type, {});
    e->Tick(1.0f / 60.0f);
    return 0;
}
