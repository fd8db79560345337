#include "game/Views/World/EnemyView.h"

#include <fmt/format.h>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/Configs/EnemySettings.h"
#include "game/Core/Config.h"
#include "game/Core/Signals.h"
#include "game/Managers/EnemiesManager.h"
#include "game/Managers/PlayerXPManager.h"
#include "game/Managers/ProgressManager.h"
#include "game/Views/World/DestructibleParts.h"
#include "ioc/Injector.h"

namespace game {

void RegisterEnemyComponents() {
    engine::ComponentRegistry::Register<EnemyView>("EnemyView")
        .Field("enemyType", &EnemyView::enemyType)
        .Field("level", &EnemyView::level)
        .Field("partsToExplodeContainer", &EnemyView::partsToExplodeContainer);
}

void EnemyView::Inject(ioc::Injector& injector) {
    playerXPManager = injector.GetPtr<PlayerXPManager>();
    progressManager = injector.GetPtr<ProgressManager>();
    enemiesManager = injector.GetPtr<EnemiesManager>();
    config = injector.GetPtr<Config>();
    sendFlyingGoal = injector.GetPtr<SendFlyingGoal>();
}

void EnemyView::Init() {
    partsToExplode = CollectParts(partsToExplodeContainer, gameObject());
    InitUncolouredParts(partsToExplode, config ? config : Config::Instance, playerXPManager, progressManager,
                        false);
}

void EnemyView::Start() {
    // Stateless lookups: a unit that was never registered with a context still finds its settings.
    enemySettings = enemiesManager ? enemiesManager->GetEnemySettings(enemyType)
                                   : EnemiesManager().GetEnemySettings(enemyType);
    dead = false;
}

void EnemyView::TakeDamage(int /*bombLevel*/, const glm::vec3& /*bombPosition*/) { Die(); }

void EnemyView::Die() {
    if (dead) return;
    dead = true;
    if (enemySettings) {
        if (playerXPManager) playerXPManager->AddXp(enemySettings->XpAfterDeath);
    } else {
        // Still counted, without experience.
        engine::Log::Error(fmt::format("EnemyView {0}: no EnemySettings for {1}, the kill gives no experience",
                                       gameObject().name, ToString(enemyType)));
    }
    if (progressManager) progressManager->EnemyKilled(level);
    if (sendFlyingGoal) sendFlyingGoal->Dispatch("Enemy", transform().position());
}

}  // namespace game
