#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Scene.h"

namespace engine {

class GameObject;

enum class LoadSceneMode { Single, Additive };

// A scene load or unload in flight. Completes on a later frame, in request order.
class AsyncOperation {
public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    // False when the request could not be carried out (unknown or not loaded scene); such an
    // operation still completes, on a later frame, so callers waiting on it go on.
    bool succeeded() const { return succeeded_; }
    // Runs at completion, or at once if already complete. Several may be added.
    void OnCompleted(std::function<void(AsyncOperation&)> callback);

private:
    friend class SceneSystem;
    enum class Kind { Load, Unload };
    Kind kind_ = Kind::Load;
    std::string sceneName_;
    LoadSceneMode mode_ = LoadSceneMode::Single;
    int requestFrame_ = 0;
    float progress_ = 0.0f;
    bool done_ = false;
    bool succeeded_ = true;
    std::vector<std::function<void(AsyncOperation&)>> callbacks_;
};

// Fills a freshly created scene; objects created inside land in it.
using SceneBuilder = std::function<void(Scene scene)>;

struct SceneData {
    int id = 0;
    std::string name;
    bool loaded = false;
    std::vector<GameObject*> roots;
};

// Per-engine scene state. The reserved scene of survivors (DontDestroyOnLoad) has id 1.
class SceneSystem {
public:
    SceneSystem();

    void Register(std::string name, SceneBuilder builder);
    bool IsRegistered(std::string_view name) const;

    std::shared_ptr<AsyncOperation> LoadAsync(std::string_view name, LoadSceneMode mode, int frame);
    std::shared_ptr<AsyncOperation> UnloadAsync(std::string_view name, int frame);
    // Builds now; for the first scene of a run and for tests.
    bool LoadNow(std::string_view name, LoadSceneMode mode);

    Scene GetByName(std::string_view name) const;
    Scene active() const { return Scene(activeId_); }
    void SetActive(Scene scene);
    int loadedCount() const;
    Scene GetAt(int index) const;  // loaded scenes in load order

    // Frames a load takes from its request to completion (at least 1).
    void SetLoadFrames(int frames) { loadFrames_ = frames < 1 ? 1 : frames; }

    // Frame phase: advances and completes due operations.
    void Process(int frame);

    SceneData* Find(int id);
    const SceneData* Find(int id) const;
    // Where a new root object goes: the scene being built, else the active one (created on demand).
    int SceneForNewRoot();
    static constexpr int kSurvivorsSceneId = 1;
    const std::vector<std::unique_ptr<SceneData>>& scenes() const { return scenes_; }

private:
    void Complete(AsyncOperation& op);
    void Build(const std::string& name, LoadSceneMode mode);
    void UnloadScene(int id);

    std::unordered_map<std::string, SceneBuilder> builders_;
    std::vector<std::unique_ptr<SceneData>> scenes_;  // [0] is the survivors' scene
    std::vector<std::shared_ptr<AsyncOperation>> queue_;
    int nextId_ = 2;
    int activeId_ = 0;
    int buildingId_ = 0;
    int loadFrames_ = 2;
};

// Facade over the current engine's scenes.
class SceneManager {
public:
    static void RegisterScene(std::string name, SceneBuilder builder);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name,
                                                          LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(std::string_view name);
    static bool LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    static Scene GetSceneByName(std::string_view name);
    static Scene GetActiveScene();
    static void SetActiveScene(Scene scene);
    static int sceneCount();
    static Scene GetSceneAt(int index);
};

}  // namespace engine
