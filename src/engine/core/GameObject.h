#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"

namespace engine {

class Component;
class Transform;

// A node of the scene: a name, a layer, an active flag, a transform and components.
// Created through GameObject::Create (owned by the engine, never by the caller) and removed with
// Destroy. Refer to it across frames with Handle<GameObject>.
class GameObject final : public Object {
public:
    // Creates an object under `parent` (its scene), or as a root of the scene being built, or of
    // the active scene. TTransform is Transform or a subclass (RectTransform for UI).
    template <class TTransform = Transform>
    static GameObject& Create(std::string name = "GameObject", Transform* parent = nullptr);

    ~GameObject() override;

    std::string name;
    std::string tag = "Untagged";

    Transform& transform() const { return *transform_; }
    template <class T>
    T* transformAs() const { return dynamic_cast<T*>(transform_); }

    int layer() const { return layer_; }
    void SetLayer(int layer);

    void SetActive(bool value);
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }

    engine::Scene scene() const;

    // Components. Awake/OnEnable of a new component run inside AddComponent when the object is
    // active (unless a build is in progress, see Component.h).
    template <class T, class... Args>
    T& AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    // This object first, then its descendants depth-first in child order.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // This object first, then its ancestors.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // This object, then its descendants depth-first in child order; inactive subtrees are
    // skipped unless asked for.
    void CollectHierarchy(bool includeInactive, std::vector<GameObject*>& out) const;
    GameObject* parentObject() const;
    bool dontDestroyOnLoad() const { return dontDestroyOnLoad_; }

private:
    friend class Engine;
    friend class Transform;
    friend void DontDestroyOnLoad(GameObject& obj);
    explicit GameObject(std::string objectName);
    void AttachComponent(std::unique_ptr<Component> component);
    static GameObject& CreateWithTransform(std::string objectName, std::unique_ptr<Transform> t,
                                           Transform* parent);
    void RefreshActiveInHierarchy();

    std::vector<std::unique_ptr<Component>> components_;
    Transform* transform_ = nullptr;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    int sceneId_ = 0;
    bool dontDestroyOnLoad_ = false;
};

// Destroys an object (with its children) or a component at the end of the current frame.
// Handles read null from then on.
void Destroy(Object* obj);
inline void Destroy(Object& obj) { Destroy(&obj); }
// Destroys after `seconds` of game time.
void Destroy(Object* obj, float seconds);
// Keeps a root object (or the root of the given object) alive across Single scene loads.
void DontDestroyOnLoad(GameObject& obj);

}  // namespace engine

#include "engine/core/GameObject.inl"
