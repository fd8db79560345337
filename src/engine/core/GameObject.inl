// Template definitions of GameObject.h; included from there only.
#pragma once

#include <utility>

// Create<Transform> needs the complete type; callers should not have to know that.
#include "engine/core/Transform.h"

namespace engine {

template <class TTransform>
GameObject& GameObject::Create(std::string objectName, Transform* parent) {
    return CreateWithTransform(std::move(objectName), std::make_unique<TTransform>(), parent);
}

template <class T, class... Args>
T& GameObject::AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *component;
    AttachComponent(std::move(component));
    return ref;
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : components_) {
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroying()) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_) {
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroying()) out.push_back(t);
    }
    return out;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    std::vector<GameObject*> objects;
    CollectHierarchy(includeInactive, objects);
    for (GameObject* go : objects) {
        if (T* t = go->GetComponent<T>()) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<GameObject*> objects;
    CollectHierarchy(includeInactive, objects);
    std::vector<T*> out;
    for (GameObject* go : objects) {
        for (T* t : go->GetComponents<T>()) out.push_back(t);
    }
    return out;
}

template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
    for (const GameObject* go = this; go; go = go->parentObject()) {
        if (!includeInactive && !go->activeInHierarchy()) continue;
        if (T* t = go->GetComponent<T>()) return t;
    }
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}

}  // namespace engine
