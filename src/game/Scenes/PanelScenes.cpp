#include "game/Scenes/PanelScenes.h"

#include <memory>
#include <string>

#include <glm/vec4.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/Views/Panels/Base/BasePanelView.h"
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

template <class T>
T& Ensure(engine::GameObject& object) {
    if (T* existing = object.GetComponent<T>()) return *existing;
    return object.AddComponent<T>();
}

}  // namespace

std::string PanelTemplatePath(SceneType type) {
    return "Prefabs/UI/Panels/" + std::string(ToString(type));
}

void BuildPanelScene(SceneType type, engine::Scene /*scene*/) {
    engine::GameObject* root = nullptr;
    if (auto prefab = engine::Resources::Load<engine::Prefab>(PanelTemplatePath(type))) {
        root = &engine::Instantiate(*prefab);
        root->name = std::string(ToString(type));
    } else {
        root = &engine::GameObject::Create<engine::RectTransform>(std::string(ToString(type)));
    }
    Ensure<engine::Canvas>(*root);
    // The group is what a hiding panel makes non-interactive.
    auto& group = Ensure<engine::CanvasGroup>(*root);
    if (auto* view = root->GetComponent<BasePanelView>(); view && !view->canvasGroup)
        view->canvasGroup = &group;

    if (type == SceneType::GamePanel && root->GetComponentsInChildren<GameInputView>(true).empty()) {
        BuildGameInputSurface(root->transform());
    }
}

}  // namespace game
