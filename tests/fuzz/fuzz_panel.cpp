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
// The shipped template of each panel, put back after the input that stood in for it.
std::array<std::shared_ptr<engine::Asset>, kPanels.size()> shipped;

// The input's template is the panel's only while the input runs.
struct Restore {
    size_t index;
    ~Restore() { engine::Resources::Register(game::PanelTemplatePath(kPanels[index]), shipped[index]); }
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::RegisterApart(&game::RegisterScenes);
    for (size_t i = 0; i < kPanels.size(); ++i) {
        shipped[i] = engine::Resources::Load(game::PanelTemplatePath(kPanels[i]));
        if (!shipped[i]) __builtin_trap();  // every panel ships a template
    }
    fuzz::Session::Get().Keep();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const size_t index = data[0] % kPanels.size();
    const SceneType type = kPanels[index];
    fuzz::Input input;
    const std::string path = game::PanelTemplatePath(type);
    auto prefab = engine::JsonPrefab::Parse(fuzz::Text(data + 1, size - 1), "assets/" + path + ".json",
                                            std::string(game::ToString(type)));
    if (!prefab) return 0;
    const Restore restore{index};
    engine::Resources::Register(path, prefab);
    game::BuildPanelScene(type, {});
    input.engine().Tick(1.0f / 60.0f);
    return 0;
}
