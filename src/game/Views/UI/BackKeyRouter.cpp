/*
 * Checks for Escape every frame and passes a press to at most one panel.
 */
#include "game/Views/UI/BackKeyRouter.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Input.h"
#include "game/Views/Panels/Base/BasePanelView.h"

namespace game {

void BackKeyRouter::Update() {
    if (engine::Input::GetKeyDown(engine::Key::Escape)) Route();
}

BasePanelView* BackKeyRouter::TopmostPanel() {
    // Both loops run backwards, so later scenes win over earlier ones and, within a scene, later
    // roots over earlier ones. Only root objects are looked at.
    for (int i = engine::SceneManager::sceneCount() - 1; i >= 0; --i) {
        const std::vector<engine::GameObject*> roots = engine::SceneManager::GetSceneAt(i).GetRootGameObjects();
        for (auto it = roots.rbegin(); it != roots.rend(); ++it) {
            BasePanelView* panel = (*it)->GetComponent<BasePanelView>();
            // A panel that is already hiding is passed over, so the press can reach the one
            // beneath it.
            if (panel && panel->isActiveAndEnabled() && !panel->IsHiding()) return panel;
        }
    }
    return nullptr;
}

void BackKeyRouter::Route() {
    if (BasePanelView* panel = TopmostPanel()) panel->OnBackKey();
}

}  // namespace game
