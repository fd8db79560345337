#pragma once

#include <memory>
#include <random>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Layers.h"
#include "engine/core/Time.h"

namespace engine {

class Clock;
class Component;
class GameObject;
class KeyValueStore;
class LogHub;
class Object;
class ResourceSystem;
class RoutineScheduler;
class SceneSystem;
class Transform;

// A module that takes part in the frame loop (input, physics, tweens, UI, rendering, audio).
// Systems are created on first use through Engine::system<T>() and run in `order()` within each
// phase (lower first, then creation order).
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual int order() const { return 0; }
    virtual void OnInput() {}
    virtual void OnFixedStep(float /*dt*/) {}
    // After Update and routines, before LateUpdate: tweens.
    virtual void OnAfterUpdate() {}
    // After LateUpdate and scene operations: layout, rendering, audio.
    virtual void OnRender() {}
    virtual void OnEndOfFrame() {}
    // An object is about to be freed (its components' OnDestroy already ran).
    virtual void OnObjectDestroyed(GameObject& /*obj*/) {}
};

// Owns all engine state: objects, scenes, clocks, routines, systems, log, resources, random,
// store. One engine is current at a time (the one constructed last, until destroyed); the static
// facades (Time, Random, SceneManager, Log, Resources, Application, Screen) reach it.
//
// One Tick(realDelta), in order:
//   1. systems' OnInput (input, UI pointer events)
//   2. pending Starts
//   3. fixed steps of fixedDeltaTime game seconds: FixedUpdate, then systems' OnFixedStep
//      (physics and its trigger and collision callbacks)
//   4. Update
//   5. routines waiting on frames, time and predicates
//   6. systems' OnAfterUpdate (tweens)
//   7. LateUpdate
//   8. scene and resource operations that finished (their callbacks)
//   9. systems' OnRender
//  10. routines waiting for the end of the frame, systems' OnEndOfFrame
//  11. deferred and due delayed destroys
class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static Engine* CurrentOrNull();

    void Tick(float realDelta);

    TimeState& time() { return time_; }
    ApplicationSettings& settings() { return settings_; }
    LayerTable& layers() { return layers_; }
    std::mt19937& random() { return random_; }
    LogHub& log() { return *log_; }
    SceneSystem& scenes() { return *scenes_; }
    RoutineScheduler& routines() { return *routines_; }
    ResourceSystem& resources() { return *resources_; }
    const Clock& clock() const { return *clock_; }
    void SetClock(std::unique_ptr<Clock> clock);
    // The player's persistent store; an in-memory store until the app sets a file.
    KeyValueStore& store();
    void SetStore(std::unique_ptr<KeyValueStore> store);

    template <class T>
    T& system();
    template <class T>
    T* findSystem() const;

    // Instantiation and scene building batch Awakes until the outermost batch ends.
    void BeginBuild();
    void EndBuild();

    // Immediate removal for scene unloads: OnDisable/OnDestroy on the whole tree, then freed.
    void DestroyNow(GameObject& obj);
    void RequestDestroy(Object* obj, float delaySeconds);

    size_t objectCount() const { return objects_.size(); }
    // Every object of every loaded scene (and the survivors), in hierarchy order.
    void CollectAllObjects(bool includeInactive, std::vector<GameObject*>& out) const;

    // Internal hooks used by GameObject, Component and Transform.
    GameObject& RegisterObject(std::unique_ptr<GameObject> obj);
    void OnComponentAttached(Component& c);
    void OnActiveInHierarchyChanged(GameObject& obj, bool nowActive);
    void OnComponentEnabledChanged(Component& c);
    void OnRootChanged(GameObject& obj, int oldSceneId, bool wasRoot);

private:
    void RegisterSystem(std::type_index type, std::unique_ptr<EngineSystem> system);
    void Activate(Component& c);
    void Deactivate(Component& c);
    void QueueStart(Component& c);
    void RunStarts();
    void RunFixedSteps();
    void RunUpdates(int phase);
    void RunDestroys();
    void FreeObject(GameObject& obj);
    void DestroyComponentNow(Component& c);

    TimeState time_;
    ApplicationSettings settings_;
    LayerTable layers_;
    std::mt19937 random_;
    std::unique_ptr<LogHub> log_;
    std::unique_ptr<Clock> clock_;
    std::unique_ptr<KeyValueStore> store_;
    std::unique_ptr<ResourceSystem> resources_;
    std::unique_ptr<SceneSystem> scenes_;
    std::unique_ptr<RoutineScheduler> routines_;

    std::unordered_map<std::type_index, EngineSystem*> systemsByType_;
    std::vector<std::unique_ptr<EngineSystem>> systems_;

    std::unordered_map<const GameObject*, std::unique_ptr<GameObject>> objects_;
    std::vector<Component*> updatables_;  // creation order; null slots compacted at frame end
    bool updatablesHaveHoles_ = false;
    std::vector<Component*> pendingStarts_;
    std::vector<Component*> pendingAwake_;
    int buildDepth_ = 0;

    struct PendingDestroy {
        std::shared_ptr<struct ObjectLife> life;
        double atTime;
    };
    std::vector<PendingDestroy> destroyQueue_;  // atTime < 0: end of this frame
    bool inDestroyPhase_ = false;

    Engine* previous_ = nullptr;
};

template <class T>
T& Engine::system() {
    if (auto it = systemsByType_.find(typeid(T)); it != systemsByType_.end()) return static_cast<T&>(*it->second);
    auto sys = std::make_unique<T>();
    T& ref = *sys;
    RegisterSystem(typeid(T), std::move(sys));
    return ref;
}

template <class T>
T* Engine::findSystem() const {
    auto it = systemsByType_.find(typeid(T));
    return it == systemsByType_.end() ? nullptr : static_cast<T*>(it->second);
}

}  // namespace engine
