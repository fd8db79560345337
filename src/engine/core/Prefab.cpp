/*
 * Builds a prefab between BeginBuild and EndBuild on the current engine, then returns the root
 * object.
 */
#include "engine/core/Prefab.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

GameObject& Instantiate(const Prefab& prefab, Transform* parent) {
    Engine& engine = Engine::Current();
    engine.BeginBuild();
    GameObject& root = prefab.Build(parent);
    engine.EndBuild();
    return root;
}

}  // namespace engine
