/*
 * Switches on each listed object at start, skipping handles that give no object.
 */
#include "game/Core/StartupEnabler.h"

#include "engine/core/GameObject.h"

namespace game {

void StartupEnabler::Start() {
    for (auto& object : objects) {
        if (engine::GameObject* go = object.Get()) go->SetActive(true);
    }
}

}  // namespace game
