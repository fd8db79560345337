/*
 * Takes the game from a bound context to its first panel. Execute loads the save, asks for the
 * level or the lobby and ends the Startup measurement; ProcessSceneViewLoaded finishes the work
 * once that panel reports itself loaded. Inject must run before Execute, which uses the pointers
 * unchecked.
 */
#include "game/Core/GameInitedCommand.h"

#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "game/Core/Constants.h"
#include "game/Core/Debugger.h"
#include "game/Core/ScenesLoader.h"
#include "game/Core/Signals.h"
#include "game/Core/TimeMeasurement.h"
#include "game/Managers/ProgressManager.h"
#include "game/Managers/SavesManager.h"
#include "ioc/Injector.h"

namespace game {

GameInitedCommand::~GameInitedCommand() {
    // Covers a command destroyed before its panel loaded, which would leave the signal with a
    // dangling listener. The pointer is null if Inject never ran.
    if (onSceneViewLoadedSignal) {
        onSceneViewLoadedSignal->RemoveListener(this, &GameInitedCommand::ProcessSceneViewLoaded);
    }
}

void GameInitedCommand::Inject(ioc::Injector& injector) {
    savesManager = &injector.Get<SavesManager>();
    scenesLoader = &injector.Get<ScenesLoader>();
    progressManager = &injector.Get<ProgressManager>();
    levelStartedSignal = &injector.Get<LevelStartedSignal>();
    onSceneViewLoadedSignal = &injector.Get<OnSceneViewLoadedSignal>();
}

void GameInitedCommand::Execute() {
    savesManager->Load();
    // Added before any LoadScene call, so that a panel's signal cannot be missed.
    onSceneViewLoadedSignal->AddListener(this, &GameInitedCommand::ProcessSceneViewLoaded);
    // Keeps the command alive after Execute returns; the matching Release is in
    // ProcessSceneViewLoaded.
    Retain();
    // Level 0 goes straight into the game; level 3 opens the lobby unless SkipLobby is set.
    if (progressManager->Level == 0 || progressManager->SkipLobby) {
        engine::Time::SetTimeScale(1.0f);
        scenesLoader->LoadScene(SceneType::GamePanel, {}, true);
        levelStartedSignal->Dispatch();
    } else {
        scenesLoader->LoadScene(SceneType::LobbyPanel, {}, true);
    }
    if (!progressManager->FirstLaunchCompleted) {
        progressManager->FirstLaunchCompleted = true;
        savesManager->Save();
    }
    Debugger::Log("Game successfully Inited", LogsCategory::LoadingProcess);
    TimeMeasurement::FinishMeasure(MeasurementType::Startup);
}

void GameInitedCommand::ProcessSceneViewLoaded(const SceneInfoPtr& info) {
    if (!info || (info->Type != SceneType::GamePanel && info->Type != SceneType::LobbyPanel)) return;
    // Removed on the first matching panel, so later panel loads do not call Release a second time.
    onSceneViewLoadedSignal->RemoveListener(this, &GameInitedCommand::ProcessSceneViewLoaded);
    Release();
    // After a first start FirstInitScene is still loaded underneath; after a reload it is
    // LoadingScene instead.
    if (engine::SceneManager::GetSceneByName(Constants::FirstInitScene).isLoaded()) {
        engine::SceneManager::UnloadSceneAsync(Constants::FirstInitScene);
    } else if (engine::SceneManager::GetSceneByName(Constants::LoadingSceneName).isLoaded()) {
        scenesLoader->UnloadScene(SceneType::LoadingScene, {});
    }
}

}  // namespace game
