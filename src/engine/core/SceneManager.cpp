/*
 * Keeps the list of scenes, builds them with registered builder functions and tears them down.
 * Async requests go into queue_, and Process finishes them in order through Complete, which ends
 * in the same Build that LoadNow calls directly. The first entry of scenes_ is the survivors
 * scene, which UnloadScene refuses to remove, so loops over ordinary scenes start at 1. Scene
 * holds just an id and looks everything else up, and SceneManager forwards to the current engine.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace engine {

void AsyncOperation::OnCompleted(std::function<void(AsyncOperation&)> callback) {
    if (!callback) return;
    if (done_) {
        callback(*this);
    } else {
        callbacks_.push_back(std::move(callback));
    }
}

SceneSystem::SceneSystem() {
    auto survivors = std::make_unique<SceneData>();
    survivors->id = kSurvivorsSceneId;
    survivors->name = "DontDestroyOnLoad";
    survivors->loaded = true;
    scenes_.push_back(std::move(survivors));
}

void SceneSystem::Register(std::string name, SceneBuilder builder) { builders_[std::move(name)] = std::move(builder); }

bool SceneSystem::IsRegistered(std::string_view name) const { return builders_.count(std::string(name)) != 0; }

SceneData* SceneSystem::Find(int id) {
    for (auto& s : scenes_) {
        if (s->id == id) return s.get();
    }
    return nullptr;
}

const SceneData* SceneSystem::Find(int id) const { return const_cast<SceneSystem*>(this)->Find(id); }

int SceneSystem::SceneForNewRoot() {
    // While a builder runs, new roots go to the scene being built, even if another one is active,
    // as in an additive load.
    if (buildingId_ != 0) return buildingId_;
    if (Find(activeId_)) return activeId_;
    // Nothing loaded yet (tests, tools): an untitled scene, as a fresh editor would have.
    auto untitled = std::make_unique<SceneData>();
    untitled->id = nextId_++;
    untitled->name = "Untitled";
    untitled->loaded = true;
    activeId_ = untitled->id;
    scenes_.push_back(std::move(untitled));
    return activeId_;
}

std::shared_ptr<AsyncOperation> SceneSystem::LoadAsync(std::string_view name, LoadSceneMode mode, int frame) {
    auto op = std::make_shared<AsyncOperation>();
    op->kind_ = AsyncOperation::Kind::Load;
    op->sceneName_ = std::string(name);
    op->mode_ = mode;
    op->requestFrame_ = frame;
    if (!IsRegistered(name)) {
        Log::Error("Scene '" + std::string(name) + "' couldn't be loaded because it is not registered");
        // A failed request is queued all the same, so it still becomes done and runs its callbacks
        // in turn; only the build is skipped.
        op->succeeded_ = false;
    }
    queue_.push_back(op);
    return op;
}

std::shared_ptr<AsyncOperation> SceneSystem::UnloadAsync(std::string_view name, int frame) {
    auto op = std::make_shared<AsyncOperation>();
    op->kind_ = AsyncOperation::Kind::Unload;
    op->sceneName_ = std::string(name);
    op->requestFrame_ = frame;
    if (!GetByName(name).IsValid()) {
        // An unload of a scene that a queued load will bring is fine; check again at completion.
        bool pendingLoad = std::any_of(queue_.begin(), queue_.end(), [&](const auto& q) {
            return q->kind_ == AsyncOperation::Kind::Load && q->sceneName_ == name && q->succeeded_;
        });
        if (!pendingLoad) {
            Log::Warning("Scene '" + std::string(name) + "' can't be unloaded because it is not loaded");
            op->succeeded_ = false;
        }
    }
    queue_.push_back(op);
    return op;
}

// Builds within the call, ahead of whatever waits in queue_. False means the name is not
// registered, and then nothing has been unloaded.
bool SceneSystem::LoadNow(std::string_view name, LoadSceneMode mode) {
    if (!IsRegistered(name)) {
        Log::Error("Scene '" + std::string(name) + "' couldn't be loaded because it is not registered");
        return false;
    }
    Build(std::string(name), mode);
    return true;
}

Scene SceneSystem::GetByName(std::string_view name) const {
    for (size_t i = 1; i < scenes_.size(); ++i) {
        if (scenes_[i]->loaded && scenes_[i]->name == name) return Scene(scenes_[i]->id);
    }
    return Scene();
}

void SceneSystem::SetActive(Scene scene) {
    const SceneData* s = Find(scene.handle());
    if (!s || !s->loaded || s->id == kSurvivorsSceneId) {
        Log::Error("SetActiveScene: the scene is not loaded");
        return;
    }
    activeId_ = s->id;
}

int SceneSystem::loadedCount() const {
    int n = 0;
    for (size_t i = 1; i < scenes_.size(); ++i) n += scenes_[i]->loaded ? 1 : 0;
    return n;
}

// The index counts loaded scenes only, in list order. With A loaded, B not loaded and C loaded, 1
// gives C and 2 gives an invalid Scene.
Scene SceneSystem::GetAt(int index) const {
    int n = 0;
    for (size_t i = 1; i < scenes_.size(); ++i) {
        if (!scenes_[i]->loaded) continue;
        if (n++ == index) return Scene(scenes_[i]->id);
    }
    return Scene();
}

void SceneSystem::Process(int frame) {
    // Operations finish strictly in request order: a later one waits for the earlier ones.
    while (!queue_.empty()) {
        std::shared_ptr<AsyncOperation> op = queue_.front();
        const int elapsed = frame - op->requestFrame_;
        // The bar stays under 0.9 until Complete sets it to 1. With loadFrames_ at 10, a request
        // from frame 100 shows 0.45 at frame 105 and may complete from frame 110 on.
        if (elapsed < loadFrames_) {
            op->progress_ = std::max(op->progress_, 0.9f * static_cast<float>(elapsed) / static_cast<float>(loadFrames_));
            // Later operations advance their bars too, but do not finish.
            for (size_t i = 1; i < queue_.size(); ++i) {
                const int e = frame - queue_[i]->requestFrame_;
                // The cap at loadFrames_ - 1 holds back a request that is old enough but still
                // blocked: with 10 frames it stops at 0.81. std::max keeps a bar from moving
                // backwards.
                queue_[i]->progress_ = std::max(
                    queue_[i]->progress_, 0.9f * static_cast<float>(std::min(e, loadFrames_ - 1)) / static_cast<float>(loadFrames_));
            }
            return;
        }
        // Removed before Complete, whose callbacks may add requests to queue_; op keeps the
        // operation alive meanwhile.
        queue_.erase(queue_.begin());
        Complete(*op);
    }
}

void SceneSystem::Complete(AsyncOperation& op) {
    if (op.succeeded_) {
        if (op.kind_ == AsyncOperation::Kind::Load) {
            Build(op.sceneName_, op.mode_);
        } else {
            // Looked up again, as earlier requests may have loaded or unloaded the scene since
            // UnloadAsync checked.
            Scene s = GetByName(op.sceneName_);
            if (s.IsValid()) {
                UnloadScene(s.handle());
            } else {
                Log::Warning("Scene '" + op.sceneName_ + "' can't be unloaded because it is not loaded");
                op.succeeded_ = false;
            }
        }
    }
    op.progress_ = 1.0f;
    op.done_ = true;
    // With done_ already set, an OnCompleted call made inside a callback runs at once instead of
    // growing a list that is being walked.
    auto callbacks = std::move(op.callbacks_);
    for (auto& cb : callbacks) cb(op);
}

void SceneSystem::UnloadScene(int id) {
    SceneData* s = Find(id);
    if (!s || id == kSurvivorsSceneId) return;
    // Cleared first, so code run by the destruction below no longer finds the scene as loaded by
    // name or index.
    s->loaded = false;
    Engine& engine = Engine::Current();
    // A copy made of handles, so the loop does not depend on the scene's own list and skips a root
    // that went away with an earlier one.
    std::vector<Handle<GameObject>> roots(s->roots.begin(), s->roots.end());
    for (auto& h : roots) {
        if (GameObject* g = h.Get()) engine.DestroyNow(*g);
    }
    std::erase_if(scenes_, [id](const auto& p) { return p->id == id; });
    if (activeId_ == id) {
        // The first loaded scene left in the list becomes active; with none left activeId_ stays
        // 0.
        activeId_ = 0;
        for (size_t i = 1; i < scenes_.size(); ++i) {
            if (scenes_[i]->loaded) {
                activeId_ = scenes_[i]->id;
                break;
            }
        }
    }
}

void SceneSystem::Build(const std::string& name, LoadSceneMode mode) {
    if (mode == LoadSceneMode::Single) {
        // Ids are gathered first because UnloadScene erases from scenes_, which would shift the
        // indexes of this loop.
        std::vector<int> ids;
        for (size_t i = 1; i < scenes_.size(); ++i) ids.push_back(scenes_[i]->id);
        for (int id : ids) UnloadScene(id);
    }
    auto data = std::make_unique<SceneData>();
    data->id = nextId_++;
    data->name = name;
    const int id = data->id;
    scenes_.push_back(std::move(data));
    // Set before the builder runs, so its code already sees the new scene as active. An additive
    // load keeps the active scene if that still exists.
    if (mode == LoadSceneMode::Single || !Find(activeId_)) activeId_ = id;

    Engine& engine = Engine::Current();
    // Saved and restored, so a builder that loads another scene has its own id back for the roots
    // it makes afterwards.
    const int previousBuilding = buildingId_;
    buildingId_ = id;
    engine.BeginBuild();
    // Copy: a builder may register scenes.
    SceneBuilder builder = builders_[name];
    builder(Scene(id));
    buildingId_ = previousBuilding;
    // Fetched again by id, since the builder may have loaded or unloaded scenes, this one
    // included.
    if (SceneData* s = Find(id)) s->loaded = true;
    // Awakes run with the scene already loaded, so they can find it by name.
    engine.EndBuild();
}

// True from the moment Build lists the scene until UnloadScene removes it, so also during
// teardown, when isLoaded is already false.
bool Scene::IsValid() const {
    Engine* e = Engine::CurrentOrNull();
    return e && id_ != 0 && e->scenes().Find(id_) != nullptr;
}

bool Scene::isLoaded() const {
    Engine* e = Engine::CurrentOrNull();
    const SceneData* s = e ? e->scenes().Find(id_) : nullptr;
    return s && s->loaded;
}

std::string Scene::name() const {
    Engine* e = Engine::CurrentOrNull();
    const SceneData* s = e ? e->scenes().Find(id_) : nullptr;
    return s ? s->name : std::string();
}

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    Engine* e = Engine::CurrentOrNull();
    const SceneData* s = e ? e->scenes().Find(id_) : nullptr;
    if (!s) return {};
    std::vector<GameObject*> out;
    for (GameObject* g : s->roots) {
        // Objects already being destroyed are left out, so rootCount can be smaller than the
        // stored list.
        if (!g->IsDestroying()) out.push_back(g);
    }
    return out;
}

int Scene::rootCount() const { return static_cast<int>(GetRootGameObjects().size()); }

void SceneManager::RegisterScene(std::string name, SceneBuilder builder) {
    Engine::Current().scenes().Register(std::move(name), std::move(builder));
}
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
    Engine& e = Engine::Current();
    // Process measures the wait from the frame count passed here.
    return e.scenes().LoadAsync(name, mode, e.time().frameCount);
}
std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(std::string_view name) {
    Engine& e = Engine::Current();
    return e.scenes().UnloadAsync(name, e.time().frameCount);
}
bool SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
    return Engine::Current().scenes().LoadNow(name, mode);
}
Scene SceneManager::GetSceneByName(std::string_view name) { return Engine::Current().scenes().GetByName(name); }
Scene SceneManager::GetActiveScene() { return Engine::Current().scenes().active(); }
void SceneManager::SetActiveScene(Scene scene) { Engine::Current().scenes().SetActive(scene); }
int SceneManager::sceneCount() { return Engine::Current().scenes().loadedCount(); }
Scene SceneManager::GetSceneAt(int index) { return Engine::Current().scenes().GetAt(index); }

}  // namespace engine
