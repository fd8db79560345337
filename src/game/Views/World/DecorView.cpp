#include "game/Views/World/DecorView.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/Core/Config.h"
#include "game/Managers/EnemiesManager.h"
#include "game/Managers/PlayerXPManager.h"
#include "game/Managers/ProgressManager.h"
#include "game/Views/World/DestructibleParts.h"
#include "game/Views/World/ObjectPart.h"
#include "ioc/Injector.h"

namespace game {

void DecorView::Inject(ioc::Injector& injector) {
    playerXPManager = injector.GetPtr<PlayerXPManager>();
    progressManager = injector.GetPtr<ProgressManager>();
    enemiesManager = injector.GetPtr<EnemiesManager>();
    config = injector.GetPtr<Config>();
    HandManagersToParts(partsToExplode, config ? config : Config::Instance, playerXPManager, progressManager);
}

void DecorView::Start() { col = GetComponent<engine::Collider>(); }

engine::Collider* DecorView::OwnCollider() const { return col.Get(); }

void DecorView::Init() {
    partsToExplode = CollectParts(partsToExplodeContainer, gameObject());
    // Decor keeps its own look; with no colour id its parts send no goal marker either.
    InitUncolouredParts(partsToExplode, config ? config : Config::Instance, playerXPManager, progressManager, true);
}

// Like a building's, without the signal.
void DecorView::TakeDamage(int /*bombLevel*/, const glm::vec3& /*bombPosition*/) {
    LetPartsFall(col, gameObject(), partsToExplode);
}

}  // namespace game
