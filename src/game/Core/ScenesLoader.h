#pragma once

#include <any>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/core/WeakSelf.h"
#include "game/Core/SceneInfo.h"

namespace ioc {
class Injector;
}

namespace game {

class Config;
class GamePauseWithDelaySignal;
class OnSceneViewLoadedSignal;
class OnSceneViewUnloadedSignal;
class PauseManager;

// Opens and closes the panel scenes (injected singleton). Loads wait while the game is paused,
// apply the panel's pause rule, and are refused (before any pause is applied for them) while a
// scene of the same type is loaded or its load is in flight; completions are announced with
// OnSceneViewLoadedSignal / OnSceneViewUnloadedSignal. Loading LoadingScene is the hard reset: it
// replaces every scene and kills every tween.
class ScenesLoader {
public:
    ScenesLoader() = default;
    ~ScenesLoader() = default;
    ScenesLoader(const ScenesLoader&) = delete;
    ScenesLoader& operator=(const ScenesLoader&) = delete;

    void Inject(ioc::Injector& injector);

    // Every caller passes additive = true; for LoadingScene the flag is ignored.
    void LoadScene(SceneType type, std::any data = {}, bool additive = true);
    void UnloadScene(SceneType type, std::any data = {});
    // The forms that take a ready record: duplicate check, then the engine operation.
    void LoadScene(const SceneInfoPtr& info, bool additive);
    void UnloadScene(const SceneInfoPtr& info);

    // Waits (on the shared routine runner) until the game is not paused, then loads.
    engine::Routine LoadSceneAfterPause(SceneType type, std::any data, bool additive);
    // Dispatches GamePauseWithDelaySignal(true, 0) when the panel's config pauses on open.
    void PauseIfRequired(SceneType type);

    // Requests whose engine operation is in flight, in order of request. A record leaves its
    // list right after its completion signal has been dispatched.
    std::vector<SceneInfoPtr> loadingSceneInfos;
    std::vector<SceneInfoPtr> unloadingSceneInfos;

private:
    // Warns and says true when a scene of `type` is loaded or its load is in flight.
    bool RefuseDuplicateLoad(SceneType type);
    void LoadLoadingScene();
    void OnLoadCompleted(SceneType type);
    void OnUnloadCompleted(SceneType type);
    bool IsPaused() const;

    OnSceneViewLoadedSignal* onSceneViewLoaded_ = nullptr;
    OnSceneViewUnloadedSignal* onSceneViewUnloaded_ = nullptr;
    GamePauseWithDelaySignal* gamePauseWithDelay_ = nullptr;
    const Config* config_ = nullptr;
    PauseManager* pauseManager_ = nullptr;
    // Engine callbacks and routines may outlive the loader (a LoadingScene load ends the context
    // before its completion runs); they check this first.
    engine::WeakSelf life_;
};

}  // namespace game
