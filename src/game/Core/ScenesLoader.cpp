#include "game/Core/ScenesLoader.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/tween/Tweens.h"
#include "game/Configs/PanelsConfig.h"
#include "game/Core/Config.h"
#include "game/Core/Signals.h"
#include "game/Managers/PauseManager.h"
#include "game/Utils/CoroutineExecutor.h"
#include "ioc/Injector.h"

namespace game {

namespace {

std::string SceneName(SceneType type) { return std::string(ToString(type)); }

// First record of `type` in `list`, or the end.
std::vector<SceneInfoPtr>::iterator FindFirst(std::vector<SceneInfoPtr>& list, SceneType type) {
    return std::find_if(list.begin(), list.end(), [type](const SceneInfoPtr& info) { return info && info->Type == type; });
}

}  // namespace

void ScenesLoader::Inject(ioc::Injector& injector) {
    onSceneViewLoaded_ = &injector.Get<OnSceneViewLoadedSignal>();
    onSceneViewUnloaded_ = &injector.Get<OnSceneViewUnloadedSignal>();
    gamePauseWithDelay_ = &injector.Get<GamePauseWithDelaySignal>();
    config_ = &injector.Get<Config>();
    pauseManager_ = &injector.Get<PauseManager>();
}

void ScenesLoader::LoadScene(SceneType type, std::any data, bool additive) {
    if (type == SceneType::LoadingScene) {
        LoadLoadingScene();
        return;
    }
    // Refused before its pause is applied: a refused request must not leave the game paused.
    if (RefuseDuplicateLoad(type)) return;
    CoroutineExecutor::StartShared(LoadSceneAfterPause(type, std::move(data), additive), "ScenesLoader");
    PauseIfRequired(type);
}

engine::Routine ScenesLoader::LoadSceneAfterPause(SceneType type, std::any data, bool additive) {
    const engine::LifeGuard loader = life_.Guard();
    // Tested once now, inside the request, and then once per frame.
    while (IsPaused()) {
        co_await engine::NextFrame{};
        if (loader.expired()) co_return;
    }
    // The panel may have come meanwhile (a request that waited behind its own pause).
    if (RefuseDuplicateLoad(type)) co_return;
    PauseIfRequired(type);
    LoadScene(std::make_shared<SceneInfo>(SceneInfo{type, std::move(data)}), additive);
}

// A panel already on screen counts like one on its way: two requests that meet (a crash and a
// time-out) must leave one panel, not two scenes of one name.
bool ScenesLoader::RefuseDuplicateLoad(SceneType type) {
    if (FindFirst(loadingSceneInfos, type) == loadingSceneInfos.end() &&
        !engine::SceneManager::GetSceneByName(SceneName(type)).isLoaded()) {
        return false;
    }
    engine::Log::Warning("ScenesLoader => Multiple scene load attempts are prohibited!");
    return true;
}

void ScenesLoader::LoadScene(const SceneInfoPtr& info, bool additive) {
    if (RefuseDuplicateLoad(info->Type)) return;
    loadingSceneInfos.push_back(info);
    const SceneType type = info->Type;
    auto operation = engine::SceneManager::LoadSceneAsync(
        SceneName(type), additive ? engine::LoadSceneMode::Additive : engine::LoadSceneMode::Single);
    operation->OnCompleted(life_.Wrap([this, type](engine::AsyncOperation&) { OnLoadCompleted(type); }));
}

void ScenesLoader::LoadLoadingScene() {
    engine::Tweens::KillAll(false);
    auto operation = engine::SceneManager::LoadSceneAsync(SceneName(SceneType::LoadingScene),
                                                          engine::LoadSceneMode::Single);
    operation->OnCompleted(
        life_.Wrap([this](engine::AsyncOperation&) { OnLoadCompleted(SceneType::LoadingScene); }));
}

void ScenesLoader::OnLoadCompleted(SceneType type) {
    // A LoadingScene load has no record: listeners get an absent one and treat it as not theirs.
    auto it = FindFirst(loadingSceneInfos, type);
    SceneInfoPtr info = it != loadingSceneInfos.end() ? *it : nullptr;
    onSceneViewLoaded_->Dispatch(info);
    if (info) {
        // Found again: listeners may have changed the list.
        auto again = std::find(loadingSceneInfos.begin(), loadingSceneInfos.end(), info);
        if (again != loadingSceneInfos.end()) loadingSceneInfos.erase(again);
    }
}

void ScenesLoader::UnloadScene(SceneType type, std::any data) {
    UnloadScene(std::make_shared<SceneInfo>(SceneInfo{type, std::move(data)}));
}

void ScenesLoader::UnloadScene(const SceneInfoPtr& info) {
    const SceneType type = info->Type;
    if (!engine::SceneManager::GetSceneByName(SceneName(type)).isLoaded()) return;
    if (FindFirst(unloadingSceneInfos, type) != unloadingSceneInfos.end()) {
        engine::Log::Warning("ScenesLoader => Multiple scene unload attempts are prohibited!");
        return;
    }
    unloadingSceneInfos.push_back(info);
    auto operation = engine::SceneManager::UnloadSceneAsync(SceneName(type));
    operation->OnCompleted(life_.Wrap([this, type](engine::AsyncOperation&) { OnUnloadCompleted(type); }));
}

void ScenesLoader::OnUnloadCompleted(SceneType type) {
    auto it = FindFirst(unloadingSceneInfos, type);
    SceneInfoPtr info = it != unloadingSceneInfos.end() ? *it : nullptr;
    onSceneViewUnloaded_->Dispatch(info);
    if (info) {
        auto again = std::find(unloadingSceneInfos.begin(), unloadingSceneInfos.end(), info);
        if (again != unloadingSceneInfos.end()) unloadingSceneInfos.erase(again);
    }
}

void ScenesLoader::PauseIfRequired(SceneType type) {
    if (!config_->PanelsConfig()) return;
    const PanelConfig* panel = config_->PanelsConfig()->Find(type);
    if (panel && panel->PauseOnOpen) gamePauseWithDelay_->Dispatch(true, 0.0f);
}

bool ScenesLoader::IsPaused() const { return pauseManager_->IsPause; }

}  // namespace game
