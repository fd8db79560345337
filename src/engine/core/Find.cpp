/*
 * Finds an object by collecting every active one anew per call, then comparing names exactly.
 */
#include "engine/core/Find.h"


namespace engine {
GameObject* FindGameObject(std::string_view name) {
    std::vector<GameObject*> all;
    Engine::Current().CollectAllObjects(false, all);
    for (GameObject* go : all) {
        if (go->name == name) return go;
    }
    return nullptr;
}
}  // namespace engine
