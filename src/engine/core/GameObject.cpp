/*
 * Creates engine-owned objects and keeps their scene, layer and active state in step with the
 * transform hierarchy. Parent and child links live in Transform, so walks up or down the tree go
 * through transform_, which must be set before any of them. State changes are written to the
 * object first and reported to Engine or the transform afterwards, so the receivers read the new
 * values.
 */
#include "engine/core/GameObject.h"

#include <cassert>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"

namespace engine {

GameObject::GameObject(std::string objectName) : name(std::move(objectName)) {}

GameObject::~GameObject() = default;

// The engine takes ownership before the transform is linked, and the raw transform_ pointer is
// read before t moves into components_, which owns it from then on and leaves t empty.
GameObject& GameObject::CreateWithTransform(std::string objectName, std::unique_ptr<Transform> t, Transform* parent) {
    Engine& engine = Engine::Current();
    auto obj = std::unique_ptr<GameObject>(new GameObject(std::move(objectName)));
    GameObject& go = engine.RegisterObject(std::move(obj));
    go.transform_ = t.get();
    t->gameObject_ = &go;
    go.components_.push_back(std::move(t));
    if (parent) {
        go.sceneId_ = parent->gameObject().sceneId_;
        go.layer_ = 0;
        go.transform_->AttachTo(parent, parent->childCount());
        // A new object has activeSelf_ true, so its effective state is simply the parent's.
        go.activeInHierarchy_ = parent->gameObject().activeInHierarchy_;
    } else {
        go.sceneId_ = engine.scenes().SceneForNewRoot();
        engine.OnRootChanged(go, 0, false);
    }
    go.transform_->MarkWorldDirty();
    engine.OnComponentAttached(*go.transform_);
    return go;
}

void GameObject::AttachComponent(std::unique_ptr<Component> component) {
    assert(component && !component->gameObject_);
    if (dynamic_cast<Transform*>(component.get())) {
        Log::Error("An object has exactly one Transform; '" + name + "' already has one");
        return;
    }
    component->gameObject_ = this;
    Component& ref = *component;
    components_.push_back(std::move(component));
    Engine::Current().OnComponentAttached(ref);
}

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer >= kLayerCount) {
        Log::Error("Layer " + std::to_string(layer) + " is out of range 0..31 (object '" + name + "')");
        return;
    }
    layer_ = layer;
    // Physics watches its objects' layers through their transforms rather than polling them.
    transform_->NoteChange();
}

void GameObject::SetActive(bool value) {
    if (activeSelf_ == value) return;
    activeSelf_ = value;
    RefreshActiveInHierarchy();
}

void GameObject::RefreshActiveInHierarchy() {
    Transform* p = transform_->parent();
    const bool parentActive = p ? p->gameObject().activeInHierarchy_ : true;
    // With activeSelf_ true under an inactive parent this is false, so SetActive changes only the
    // object's own flag and no hook runs.
    const bool now = activeSelf_ && parentActive;
    if (now == activeInHierarchy_) return;
    // Collect first: hooks may reparent or destroy, and the whole subtree flips together.
    std::vector<GameObject*> affected;
    std::vector<GameObject*> stack{this};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        // A descendant switched off itself keeps its subtree inactive either way.
        if (g != this && !g->activeSelf_) continue;
        affected.push_back(g);
        auto& kids = g->transform_->children();
        // Pushed in reverse so the stack pops the first child first: children A, B go in as B, A.
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back(&(*it)->gameObject());
    }
    // Every flag flips before the first hook, so a hook sees the whole subtree in its new state.
    for (GameObject* g : affected) g->activeInHierarchy_ = now;
    // A hook may destroy a later object or switch it back; the handle then reads null, or the flag
    // no longer equals now, and that object is skipped.
    std::vector<Handle<GameObject>> handles(affected.begin(), affected.end());
    Engine& engine = Engine::Current();
    for (auto& h : handles) {
        if (GameObject* g = h.Get(); g && g->activeInHierarchy_ == now) engine.OnActiveInHierarchyChanged(*g, now);
    }
}

engine::Scene GameObject::scene() const { return engine::Scene(sceneId_); }

void GameObject::CollectHierarchy(bool includeInactive, std::vector<GameObject*>& out) const {
    // Nothing below an inactive object can be active in the hierarchy, so the walk may stop here.
    if (!includeInactive && !activeInHierarchy_) return;
    out.push_back(const_cast<GameObject*>(this));
    for (Transform* child : transform_->children()) child->gameObject().CollectHierarchy(includeInactive, out);
}

GameObject* GameObject::parentObject() const {
    Transform* p = transform_->parent();
    return p ? &p->gameObject() : nullptr;
}

void Destroy(Object* obj) {
    if (obj) Engine::Current().RequestDestroy(obj, 0.0f);
}

void Destroy(Object* obj, float seconds) {
    if (obj) Engine::Current().RequestDestroy(obj, seconds);
}

void DontDestroyOnLoad(GameObject& obj) {
    GameObject* root = &obj;
    while (GameObject* p = root->parentObject()) root = p;
    if (root != &obj) {
        Log::Warning("DontDestroyOnLoad applies to root objects; keeping the root '" + root->name + "' of '" +
                     obj.name + "'");
    }
    Engine& engine = Engine::Current();
    // Read before the loop overwrites sceneId_, since the engine is told which scene the root
    // left.
    const int oldScene = root->sceneId_;
    std::vector<GameObject*> tree;
    root->CollectHierarchy(true, tree);
    for (GameObject* g : tree) {
        g->sceneId_ = SceneSystem::kSurvivorsSceneId;
        g->dontDestroyOnLoad_ = true;
    }
    engine.OnRootChanged(*root, oldScene, true);
}

}  // namespace engine
