/*
 * Fills the engine's registries at start-up: component names for templates first, then a builder
 * for each scene name. Builders are only handed over here and run later, when the scene manager
 * builds their scene. The first and main scenes are bound to their own builders by constant, while
 * the other names come from the SceneType name table, so a new entry there gets a panel scene
 * without a change to this function.
 */
#include "game/Scenes/RegisterScenes.h"

#include <string>

#include "engine/core/SceneManager.h"
#include "game/Core/Constants.h"
#include "game/Core/LogsManager.h"
#include "game/Core/SceneType.h"
#if SKYSTRIKE_DEBUG_CONSOLE
#include "game/DebugConsole/DebugConsoleComponents.h"
#endif
#include "game/Scenes/MainScene.h"
#include "game/Scenes/PanelScenes.h"
#include "game/Scenes/StartScenes.h"
#include "game/Tutorial/TutorialComponents.h"
#include "game/Utils/SafeAreaHelper.h"
#include "game/Views/Panels/Base/PanelComponents.h"
#include "game/Views/Panels/Common/PurchaseButton.h"
#include "game/Views/Panels/GamePanel/GamePanelComponents.h"
#include "game/Views/Panels/LobbyPanel/LobbyComponents.h"
#include "game/Views/Panels/LosePanel/LosePanelComponents.h"
#include "game/Views/Panels/PausePanel/PauseAndOfferComponents.h"
#include "game/Views/Panels/WinPanel/WinPanelComponents.h"
#include "game/Views/UI/ButtonClickSound.h"
#include "game/Views/UI/HudComponents.h"
#include "game/Views/UI/XpComponents.h"
#include "game/Views/World/BombComponents.h"
#include "game/Views/World/CameraView.h"
#include "game/Views/World/DestructibleComponents.h"
#include "game/Views/World/EffectComponents.h"
#include "game/Views/World/EnemyView.h"
#include "game/Views/World/FlightComponents.h"

namespace game {

void RegisterScenes() {
    // Comes first, so the log copy is hooked in before the registrations below can log.
    LogsManager::Install();
    // Game components that templates may name must be known before any template loads.
    RegisterEnemyComponents();
    RegisterDestructibleComponents();
    RegisterBombComponents();
    RegisterButtonClickSound();
    RegisterSafeAreaHelper();
    RegisterHudComponents();
    RegisterCameraComponents();
    RegisterEffectComponents();
    RegisterFlightComponents();
    RegisterXpComponents();
    RegisterPanelComponents();
    RegisterPurchaseButton();
    RegisterGamePanelComponents();
    RegisterLobbyComponents();
    RegisterLosePanelComponents();
    RegisterWinPanelComponents();
    RegisterPauseAndOfferComponents();
    RegisterTutorialComponents();
#if SKYSTRIKE_DEBUG_CONSOLE
    RegisterDebugConsole();
#endif
    engine::SceneManager::RegisterScene(Constants::FirstInitScene, &BuildFirstInitScene);
    engine::SceneManager::RegisterScene(Constants::MainSceneName, &BuildMainScene);
    for (const auto& [type, name] : kSceneTypeNames.entries) {
        // The loading scene shares the name table with the panels but needs a GameLoader, not a
        // panel root.
        if (type == SceneType::LoadingScene) {
            engine::SceneManager::RegisterScene(std::string(name), &BuildLoadingScene);
        } else {
            // The type is copied into the lambda because the builder outlives this loop; before
            // C++20 a structured binding cannot be captured by its bare name.
            engine::SceneManager::RegisterScene(std::string(name),
                                                [type = type](engine::Scene scene) { BuildPanelScene(type, scene); });
        }
    }
}

}  // namespace game
