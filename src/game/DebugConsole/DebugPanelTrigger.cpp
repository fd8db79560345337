/*
 * Opens the console's scene on a button press or F1. Both routes go through RequestOpen, which
 * refuses while a load is running or the scene is loaded. Awake keeps a single instance alive
 * across scene loads.
 */
#include "game/DebugConsole/DebugPanelTrigger.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Input.h"
#include "engine/ui/Button.h"
#include "game/DebugConsole/BriselDebuggerController.h"

namespace game {

DebugPanelTrigger* DebugPanelTrigger::I = nullptr;

void DebugPanelTrigger::Awake() {
    if (I && I != this) {
        engine::Destroy(gameObject());
        return;
    }
    I = this;
    engine::DontDestroyOnLoad(gameObject());
}

void DebugPanelTrigger::Start() {
    if (auto* b = button.Get()) b->onClick.AddListener([this] { RequestOpen(); });
}

void DebugPanelTrigger::Update() {
    if (engine::Input::GetKeyDown(engine::Key::F1)) RequestOpen();
}

void DebugPanelTrigger::OnDestroy() {
    // A duplicate being destroyed isn't I, so it leaves the surviving instance registered.
    if (I == this) I = nullptr;
    if (auto* b = button.Get()) b->onClick.RemoveAllListeners();
}

bool DebugPanelTrigger::RequestOpen() {
    // Held weakly, so an operation that no longer exists locks to null and counts as not pending.
    // The scene check then decides alone.
    const auto pending = loading_.lock();
    if ((pending && !pending->isDone()) ||
        engine::SceneManager::GetSceneByName(BriselDebuggerController::kSceneName).isLoaded()) {
        engine::Log::Warning("[DebugPanelTrigger] The debug console is already open");
        return false;
    }
    loading_ = engine::SceneManager::LoadSceneAsync(BriselDebuggerController::kSceneName,
                                                    engine::LoadSceneMode::Additive);
    return true;
}

}  // namespace game
