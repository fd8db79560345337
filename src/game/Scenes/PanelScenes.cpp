#include "game/Scenes/PanelScenes.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace game {

void BuildPanelScene(SceneType type, engine::Scene /*scene*/) {
    auto& root = engine::GameObject::Create<engine::RectTransform>(std::string(ToString(type)));
    root.AddComponent<engine::Canvas>();
}

}  // namespace game
