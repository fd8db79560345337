/*
 * Runs the frame loop and carries objects and components through their life from attach to free. A
 * new component either goes straight to Activate or waits in pendingAwake_ until the outermost
 * build closes; Activate then delivers Awake and OnEnable and queues Start for RunStarts. Removal
 * by RequestDestroy is marked at once or timed, then carried out by RunDestroys at the end of
 * Tick, while DestroyNow tears a tree down immediately. Destroyed components leave null slots in
 * updatables_, and only RunDestroys compacts them, so indices hold steady while updates run.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <cassert>
#include <chrono>

#include "engine/core/Clock.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Modules.h"
#include "engine/core/Resources.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/storage/KeyValueStore.h"

namespace engine {

namespace {
// Works as a stack through previous_: each engine saves the old value and puts it back when
// destroyed, so nested engines must be destroyed newest first.
Engine* current = nullptr;
}

Engine::Engine()
    : random_(static_cast<uint32_t>(std::chrono::system_clock::now().time_since_epoch().count())),
      log_(std::make_unique<LogHub>()),
      clock_(std::make_unique<SystemClock>()),
      resources_(std::make_unique<ResourceSystem>()),
      scenes_(std::make_unique<SceneSystem>()),
      routines_(std::make_unique<RoutineScheduler>(time_)) {
    log_->CopySettingsFrom(LogHub::ProcessDefault());
    previous_ = current;
    current = this;
    store_ = KeyValueStore::InMemory();
    // Comes last so that modules registering themselves find the log, the store and Current()
    // already set.
    RegisterBuiltinModules(*this);
}

Engine::~Engine() {
    // Objects go first, while every system they may talk to in OnDestroy still exists.
    // An OnDestroy may create objects; a few rounds catch those too.
    for (int round = 0; round < 4 && !objects_.empty(); ++round) {
        // Roots are copied out first because DestroyNow erases from objects_, which would
        // invalidate a loop running over that map.
        std::vector<GameObject*> roots;
        for (auto& [ptr, obj] : objects_) {
            if (!obj->transform().parent()) roots.push_back(obj.get());
        }
        for (GameObject* root : roots) DestroyNow(*root);
    }
    routines_.reset();
    // Systems die in run order, each leaving the lookup first: a destructor can still reach the
    // systems after it (the UI unhooks itself from the render world), never one already gone.
    for (auto& system : systems_) {
        std::erase_if(systemsByType_, [&system](const auto& entry) { return entry.second == system.get(); });
        system.reset();
    }
    systems_.clear();
    systemsByType_.clear();
    store_.reset();
    // Restored only after the systems and the store are gone, so their destructors still reach
    // this engine through Current().
    current = previous_;
}

Engine& Engine::Current() {
    assert(current && "no engine: create an engine::Engine first");
    return *current;
}

Engine* Engine::CurrentOrNull() { return current; }

void Engine::SetClock(std::unique_ptr<Clock> clock) {
    if (clock) clock_ = std::move(clock);
}

KeyValueStore& Engine::store() { return *store_; }

void Engine::SetStore(std::unique_ptr<KeyValueStore> store) {
    // A null store falls back to a new in-memory one, which keeps the dereference in store()
    // valid.
    store_ = store ? std::move(store) : KeyValueStore::InMemory();
}

void Engine::RegisterSystem(std::type_index type, std::unique_ptr<EngineSystem> system) {
    // The lookup holds a raw pointer; sorting moves only the owning unique_ptrs, so the system's
    // address stays the same. The stable sort keeps creation order among systems of equal order().
    systemsByType_[type] = system.get();
    systems_.push_back(std::move(system));
    std::stable_sort(systems_.begin(), systems_.end(),
                     [](const auto& a, const auto& b) { return a->order() < b->order(); });
}

void Engine::Tick(float realDelta) {
    if (realDelta < 0.0f) realDelta = 0.0f;
    TimeState& t = time_;
    t.frameCount += 1;
    t.unscaledDeltaTime = realDelta;
    // The cap applies before the scale: with a maximum of 0.1 and a timeScale of 2, a 0.5 s frame
    // gives 0.2 s of game time. The unscaled clocks still advance by the full 0.5.
    t.deltaTime = std::min(realDelta, t.maximumDeltaTime) * t.timeScale;
    t.time += static_cast<double>(t.deltaTime);
    t.unscaledTime += static_cast<double>(realDelta);
    t.realtime += static_cast<double>(realDelta);

    // Systems may be added while a phase runs; index loops keep that safe.
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnInput();
    RunStarts();
    RunFixedSteps();
    RunUpdates(0);
    routines_->RunWaiting();
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnAfterUpdate();
    RunUpdates(1);
    scenes_->Process(t.frameCount);
    resources_->ProcessRequests(t.frameCount);
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnRender();
    routines_->RunEndOfFrame();
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnEndOfFrame();
    RunDestroys();
}

void Engine::RunStarts() {
    // Starts may create components whose Start must also run before this frame's updates.
    while (!pendingStarts_.empty()) {
        std::vector<Component*> batch;
        // Swapping leaves pendingStarts_ empty for components queued by the Starts below; the
        // outer loop picks those up as the next batch.
        batch.swap(pendingStarts_);
        // Destroying a component removes it from pendingStarts_ but not from this batch, so
        // handles are needed to notice one destroyed by an earlier Start.
        std::vector<Handle<Component>> handles(batch.begin(), batch.end());
        for (auto& h : handles) {
            Component* c = h.Get();
            if (!c) continue;
            // Cleared even when Start is skipped, so a component disabled now can be queued again
            // by Activate once it is re-enabled.
            c->startQueued_ = false;
            if (c->started_ || c->IsDestroying() || !c->isActiveAndEnabled()) continue;
            // Set before the call, so a Start that toggles its own component does not queue a
            // second Start.
            c->started_ = true;
            c->Start();
        }
    }
}

void Engine::RunFixedSteps() {
    TimeState& t = time_;
    // Unused game time carries over: with a step of 0.02, a 0.05 s frame runs two steps and leaves
    // 0.01 for the next frame.
    t.fixedAccumulator += static_cast<double>(t.deltaTime);
    const double step = static_cast<double>(t.fixedDeltaTime);
    const float savedDelta = t.deltaTime;
    int steps = 0;
    // fixedDeltaTime must be above zero, as it is the divisor here. A maximum of 0.1 with a step
    // of 0.03 gives 4 + 1 = 5 steps at most.
    const int maxSteps = static_cast<int>(std::ceil(t.maximumDeltaTime / t.fixedDeltaTime)) + 1;
    // A tiny tolerance keeps 0.02 s frames from drifting into a skipped step.
    while (t.fixedAccumulator + 1e-7 >= step && steps < maxSteps) {
        t.fixedAccumulator -= step;
        t.fixedTime += step;
        t.inFixedStep = true;
        // Code reading deltaTime inside a fixed step sees the step length; the frame's own value
        // is put back after each step.
        t.deltaTime = t.fixedDeltaTime;
        RunUpdates(2);
        for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnFixedStep(t.fixedDeltaTime);
        t.inFixedStep = false;
        t.deltaTime = savedDelta;
        ++steps;
    }
    // Reaching the limit drops the backlog instead of carrying it on. With that limit of 5 steps
    // of 0.03 and a timeScale of 4, a capped frame adds 0.4 s, runs 0.15 and discards the rest.
    if (steps == maxSteps) t.fixedAccumulator = 0.0;
}

void Engine::RunUpdates(int phase) {
    // Components added during this loop start next frame, so they are never reached here:
    // the loop is bounded by the count at its start.
    const size_t count = updatables_.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = updatables_[i];
        // A null slot belongs to a component destroyed since the last compaction. The other tests
        // are repeated on each visit because an earlier component's update may have changed them.
        if (!c || !c->started_ || c->IsDestroying() || !c->enabled_ || !c->gameObject_->activeInHierarchy_) {
            continue;
        }
        switch (phase) {
            case 0: c->Update(); break;
            case 1: c->LateUpdate(); break;
            default: c->FixedUpdate(); break;
        }
    }
}

void Engine::BeginBuild() { ++buildDepth_; }

void Engine::EndBuild() {
    assert(buildDepth_ > 0);
    // Only the outermost EndBuild goes on to deliver Awakes, so every BeginBuild needs exactly one
    // matching EndBuild.
    if (--buildDepth_ > 0) return;
    // Awakes of one build, in creation order; an Awake that creates objects queues them too.
    for (size_t i = 0; i < pendingAwake_.size(); ++i) {
        Handle<Component> h(pendingAwake_[i]);
        // A build closed inside an Awake walks this list again from index 0 and clears it; awoken_
        // prevents a second Awake.
        if (Component* c = h.Get()) Activate(*c);
    }
    pendingAwake_.clear();
}

GameObject& Engine::RegisterObject(std::unique_ptr<GameObject> obj) {
    GameObject& ref = *obj;
    // The map owns the object from here on, and erasing its entry in FreeObject is what frees it.
    objects_.emplace(&ref, std::move(obj));
    return ref;
}

void Engine::OnComponentAttached(Component& c) {
    if (c.WantsUpdates() && c.UsesFrameUpdates()) {
        // The slot is taken whether or not the component is active, so later toggling does not
        // change its place in the update order. Destruction uses the index to null the slot
        // without a search.
        c.updateSlot_ = static_cast<int>(updatables_.size());
        updatables_.push_back(&c);
    }
    if (buildDepth_ > 0) {
        pendingAwake_.push_back(&c);
        return;
    }
    // On an inactive object Awake is held back until OnActiveInHierarchyChanged calls Activate.
    if (c.gameObject_->activeInHierarchy_) Activate(c);
}

// Shared path for attaching, enabling, activating and closing a build. Flags record what was
// already delivered, so repeated calls are harmless. Awake does not require the component to be
// enabled; OnEnable and Start do.
void Engine::Activate(Component& c) {
    if (c.IsDestroying() || !c.gameObject_->activeInHierarchy_) return;
    if (buildDepth_ > 0 && !c.awoken_) {
        pendingAwake_.push_back(&c);
        return;
    }
    Handle<Component> h(&c);
    if (!c.awoken_) {
        c.awoken_ = true;
        c.Awake();
        // The handle is tested first because Awake may have destroyed the component, and then c
        // must not be read.
        if (!h || !c.gameObject_->activeInHierarchy_) return;
    }
    if (c.enabled_ && !c.enableDelivered_ && c.WantsUpdates()) {
        // Set before the hook, so if OnEnable disables its own component, Deactivate still
        // delivers the matching OnDisable.
        c.enableDelivered_ = true;
        c.OnEnable();
        if (!h) return;
    }
    if (!c.started_ && c.enabled_ && c.WantsUpdates()) QueueStart(c);
}

void Engine::Deactivate(Component& c) {
    // OnDisable is sent only to answer a delivered OnEnable, so destroying an already disabled
    // component does not send it twice.
    if (c.enableDelivered_) {
        c.enableDelivered_ = false;
        c.OnDisable();
    }
}

void Engine::QueueStart(Component& c) {
    if (c.startQueued_) return;
    c.startQueued_ = true;
    pendingStarts_.push_back(&c);
}

void Engine::OnActiveInHierarchyChanged(GameObject& obj, bool nowActive) {
    // Components of one object are visited in order; handles guard against hooks that destroy.
    std::vector<Handle<Component>> comps;
    comps.reserve(obj.components_.size());
    for (auto& c : obj.components_) comps.emplace_back(c.get());
    for (auto& h : comps) {
        Component* c = h.Get();
        if (!c) continue;
        if (nowActive) {
            // Activate checks activeInHierarchy_ again, so if one hook deactivates the object, the
            // remaining components are left alone.
            Activate(*c);
        } else {
            Deactivate(*c);
        }
    }
}

void Engine::OnComponentEnabledChanged(Component& c) {
    if (!c.awoken_ || !c.gameObject_->activeInHierarchy_) return;
    if (c.enabled_) {
        Activate(c);
    } else {
        Deactivate(c);
    }
}

// The caller passes the state from before the change. A root moved from scene 1 to scene 2 leaves
// the first list and joins the second; a child that becomes a root only joins.
void Engine::OnRootChanged(GameObject& obj, int oldSceneId, bool wasRoot) {
    const bool isRoot = obj.transform().parent() == nullptr;
    if (wasRoot) {
        if (SceneData* s = scenes_->Find(oldSceneId)) std::erase(s->roots, &obj);
    }
    if (isRoot) {
        if (SceneData* s = scenes_->Find(obj.sceneId_)) {
            if (std::find(s->roots.begin(), s->roots.end(), &obj) == s->roots.end()) s->roots.push_back(&obj);
        }
    }
}

void Engine::RequestDestroy(Object* obj, float delaySeconds) {
    if (!obj) return;
    // Delays count scaled game time: at time 10 a delay of 2.5 falls due at 12.5. Zero or negative
    // delays become -1, meaning the end of this frame.
    double at = delaySeconds > 0.0f ? time_.time + static_cast<double>(delaySeconds) : -1.0;
    destroyQueue_.push_back({obj->Life(), at});
    if (at < 0.0) {
        // Marking now keeps the object out of updates and queries for the rest of the frame.
        if (auto* go = dynamic_cast<GameObject*>(obj)) {
            std::vector<GameObject*> tree;
            go->CollectHierarchy(true, tree);
            for (GameObject* g : tree) {
                g->destroying_ = true;
                for (auto& c : g->components_) c->destroying_ = true;
            }
        } else {
            obj->destroying_ = true;
        }
    }
}

void Engine::RunDestroys() {
    // Holes are checked as well, since DestroyNow can leave them without queueing anything.
    if (destroyQueue_.empty() && !updatablesHaveHoles_) return;
    inDestroyPhase_ = true;
    // OnDestroy may queue more destroys; they are handled in the same pass.
    for (size_t i = 0; i < destroyQueue_.size(); ++i) {
        PendingDestroy& d = destroyQueue_[i];
        if (d.atTime >= 0.0 && d.atTime > time_.time) continue;
        Object* obj = d.life ? d.life->object : nullptr;
        // Marks the entry as done for the erase below. The reference d must not be used after the
        // destroy calls, because an OnDestroy that requests another destroy may reallocate the
        // queue.
        d.life.reset();
        if (!obj) continue;
        if (auto* go = dynamic_cast<GameObject*>(obj)) {
            DestroyNow(*go);
        } else if (auto* c = dynamic_cast<Component*>(obj)) {
            DestroyComponentNow(*c);
        }
    }
    std::erase_if(destroyQueue_, [](const PendingDestroy& d) { return !d.life; });
    inDestroyPhase_ = false;
    if (updatablesHaveHoles_) {
        std::erase(updatables_, nullptr);
        // Compaction shifts later components down, so stored slots must follow: in A, null, B the
        // slot of B goes from 2 to 1.
        for (size_t i = 0; i < updatables_.size(); ++i) updatables_[i]->updateSlot_ = static_cast<int>(i);
        updatablesHaveHoles_ = false;
    }
}

void Engine::DestroyComponentNow(Component& c) {
    if (dynamic_cast<Transform*>(&c)) {
        Log::Error("A Transform cannot be destroyed on its own; destroy its GameObject instead");
        // Undoes the mark set by RequestDestroy, so the Transform stays in use.
        c.destroying_ = false;
        return;
    }
    GameObject& go = *c.gameObject_;
    Deactivate(c);
    if (c.awoken_) c.OnDestroy();
    if (c.updateSlot_ >= 0) {
        updatables_[c.updateSlot_] = nullptr;
        updatablesHaveHoles_ = true;
    }
    // Both queues hold raw pointers, so the component has to leave them before it is freed.
    std::erase(pendingStarts_, &c);
    std::erase(pendingAwake_, &c);
    auto it = std::find_if(go.components_.begin(), go.components_.end(),
                           [&](const auto& p) { return p.get() == &c; });
    // components_ owns the component, so c is dangling after this erase.
    if (it != go.components_.end()) go.components_.erase(it);
}

void Engine::DestroyNow(GameObject& root) {
    // Compares only the address, so a root already freed by an earlier root's hooks is skipped
    // without being read.
    if (!objects_.count(&root)) return;
    std::vector<GameObject*> tree;
    root.CollectHierarchy(true, tree);
    std::vector<Handle<GameObject>> handles(tree.begin(), tree.end());
    // The whole tree is marked before any hook runs, which makes Activate refuse these components.
    // OnDisable then reaches the full tree before the first OnDestroy, and freeing comes last.
    for (GameObject* g : tree) {
        g->destroying_ = true;
        for (auto& c : g->components_) c->destroying_ = true;
    }
    for (auto& h : handles) {
        if (!h) continue;
        // Indexed because a hook may add components and reallocate the list.
        for (size_t i = 0; i < h->components_.size(); ++i) Deactivate(*h->components_[i]);
    }
    for (auto& h : handles) {
        if (!h) continue;
        for (size_t i = 0; i < h->components_.size(); ++i) {
            Component& c = *h->components_[i];
            if (c.awoken_) c.OnDestroy();
        }
    }
    // Children first, so no object is freed while a parent still lists it.
    for (auto it = handles.rbegin(); it != handles.rend(); ++it) {
        if (GameObject* g = it->Get()) FreeObject(*g);
    }
}

void Engine::FreeObject(GameObject& obj) {
    // Systems are told while the object still has its components, parent and scene entry.
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnObjectDestroyed(obj);
    routines_->StopAllOwnedBy(&obj);
    for (auto& c : obj.components_) {
        if (c->updateSlot_ >= 0) {
            updatables_[c->updateSlot_] = nullptr;
            updatablesHaveHoles_ = true;
        }
        std::erase(pendingStarts_, c.get());
        std::erase(pendingAwake_, c.get());
    }
    Transform& t = obj.transform();
    // Read before detaching, because afterwards a former child has no parent either and would pass
    // for a root.
    const bool wasRoot = t.parent() == nullptr;
    t.DetachFromParent();
    if (wasRoot) {
        if (SceneData* s = scenes_->Find(obj.sceneId_)) std::erase(s->roots, &obj);
    }
    // Remaining children (should be none: they are freed first) become roots rather than dangle.
    for (Transform* child : std::vector<Transform*>(t.children_)) child->SetParent(nullptr, true);
    objects_.erase(&obj);
}

void Engine::CollectAllObjects(bool includeInactive, std::vector<GameObject*>& out) const {
    auto& scenes = scenes_->scenes();
    // Loaded scenes in load order, then the survivors.
    for (size_t i = 1; i < scenes.size(); ++i) {
        if (!scenes[i]->loaded) continue;
        for (GameObject* root : scenes[i]->roots) {
            // Results are appended to out, which is not cleared. A root being destroyed is skipped
            // with its whole tree.
            if (!root->IsDestroying()) root->CollectHierarchy(includeInactive, out);
        }
    }
    for (GameObject* root : scenes[0]->roots) {
        if (!root->IsDestroying()) root->CollectHierarchy(includeInactive, out);
    }
}

}  // namespace engine
