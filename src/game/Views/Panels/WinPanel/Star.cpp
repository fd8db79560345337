/*
 * Switches the lit star object on and off.
 */
#include "game/Views/Panels/WinPanel/Star.h"

#include "engine/core/GameObject.h"

namespace game {

void Star::Activate() {
    if (engine::GameObject* lit = starActive.Get()) lit->SetActive(true);
}

void Star::Deactivate() {
    if (engine::GameObject* lit = starActive.Get()) lit->SetActive(false);
}

bool Star::IsActive() const {
    const engine::GameObject* lit = starActive.Get();
    // The lit object's own flag is the only state kept; a missing object counts as not active.
    return lit && lit->activeSelf();
}

}  // namespace game
