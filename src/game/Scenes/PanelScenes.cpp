#include "game/Scenes/PanelScenes.h"

#include <string>

#include <glm/vec4.hpp>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/Views/UI/GameInputView.h"

namespace game {

namespace {

// The level's input surface: the first child of the HUD's canvas, so every button drawn after
// it takes its own presses, and a clear image over the whole screen, so every other press
// lands here.
void BuildGameInputSurface(engine::Transform& canvas) {
    auto& surface = engine::GameObject::Create<engine::RectTransform>("GameInput", &canvas);
    auto& rect = *surface.transformAs<engine::RectTransform>();
    rect.SetAnchorMin({0.0f, 0.0f});
    rect.SetAnchorMax({1.0f, 1.0f});
    rect.SetSizeDelta({0.0f, 0.0f});
    surface.AddComponent<engine::Image>().color = glm::vec4(0.0f);
    surface.AddComponent<GameInputView>();
    surface.transform().SetAsFirstSibling();
}

}  // namespace

void BuildPanelScene(SceneType type, engine::Scene /*scene*/) {
    auto& root = engine::GameObject::Create<engine::RectTransform>(std::string(ToString(type)));
    root.AddComponent<engine::Canvas>();
    if (type == SceneType::GamePanel) BuildGameInputSurface(root.transform());
}

}  // namespace game
