#pragma once

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

// Queries over every loaded scene and the survivors, in hierarchy order. Objects being destroyed
// this frame are not found.
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    std::vector<GameObject*> all;
    Engine::Current().CollectAllObjects(includeInactive, all);
    for (GameObject* go : all) {
        if (T* t = go->GetComponent<T>()) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<GameObject*> all;
    Engine::Current().CollectAllObjects(includeInactive, all);
    std::vector<T*> out;
    for (GameObject* go : all) {
        for (T* t : go->GetComponents<T>()) out.push_back(t);
    }
    return out;
}

// First object with that name (active ones only).
GameObject* FindGameObject(std::string_view name);

}  // namespace engine
