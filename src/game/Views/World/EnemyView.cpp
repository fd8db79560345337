/*
 * Carries an enemy unit from creation to death. Init gathers its parts, Start looks up its
 * settings and schedules the idle animation, and TakeDamage leads to Die, which rewards, counts
 * and announces the kill. The dead flag links these steps: while it is set, neither another Die
 * nor the delayed idle call has any effect. Managers may be missing, so they are tested before
 * use.
 */
#include "game/Views/World/EnemyView.h"

#include <fmt/format.h>

#include "engine/anim/Animator.h"
#include "engine/anim/MeshAnimationPlayer.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "game/Configs/EnemySettings.h"
#include "game/Core/Config.h"
#include "game/Core/Signals.h"
#include "game/Managers/EnemiesManager.h"
#include "game/Managers/PlayerXPManager.h"
#include "game/Managers/ProgressManager.h"
#include "game/Views/World/DestructibleParts.h"
#include "ioc/Injector.h"

namespace game {

// Hashed once and shared by all units, so the animator calls below need no string lookup of their
// own.
const int EnemyView::IdleAnimHash = engine::Animator::StringToHash("Idle");
const int EnemyView::DieAnimHash = engine::Animator::StringToHash("Die");

void RegisterEnemyComponents() {
    engine::ComponentRegistry::Register<EnemyView>("EnemyView")
        .Field("enemyType", &EnemyView::enemyType)
        .Field("level", &EnemyView::level)
        .Field("partsToExplodeContainer", &EnemyView::partsToExplodeContainer)
        .Field("meshAnimationPlayer", &EnemyView::meshAnimationPlayer)
        .Field("animator", &EnemyView::animator);
}

void EnemyView::Inject(ioc::Injector& injector) {
    playerXPManager = injector.GetPtr<PlayerXPManager>();
    progressManager = injector.GetPtr<ProgressManager>();
    enemiesManager = injector.GetPtr<EnemiesManager>();
    config = injector.GetPtr<Config>();
    sendFlyingGoal = injector.GetPtr<SendFlyingGoal>();
    // Before Init the list is empty and this does nothing; after it, the parts get the managers
    // that were still null when they were initialised.
    HandManagersToParts(partsToExplode, config ? config : Config::Instance, playerXPManager, progressManager);
}

void EnemyView::Init() {
    partsToExplode = CollectParts(partsToExplodeContainer, gameObject());
    // The final false means the parts give no experience: a unit pays once, through XpAfterDeath
    // in Die.
    InitUncolouredParts(partsToExplode, config ? config : Config::Instance, playerXPManager, progressManager,
                        false);
}

void EnemyView::Start() {
    // Stateless lookups: a unit that was never registered with a context still finds its settings.
    enemySettings = enemiesManager ? enemiesManager->GetEnemySettings(enemyType)
                                   : EnemiesManager().GetEnemySettings(enemyType);
    dead = false;
    col = GetComponent<engine::Collider>();
    if (meshAnimationPlayer) meshAnimationPlayer->Play();
    if (meshAnimationPlayer || animator) {
        // On the next tick, once every component of the level has started; dies with the unit.
        engine::Tweens::DelayedCall(
            0.0f, [this] { StartIdle(); }, /*realTime=*/true)
            .SetOwner(*this);
    }
}

void EnemyView::StartIdle() {
    // The unit may die between Start and this tick; without the test it would be set to idle after
    // its death.
    if (dead) return;
    if (engine::MeshAnimationPlayer* player = meshAnimationPlayer.Get()) player->Play("Idle");
    if (engine::Animator* anim = animator.Get()) anim->SetBool(IdleAnimHash, true);
}

void EnemyView::OnDestroy() {
    // Also when only this component goes: the idle call holds `this`.
    engine::Tweens::Kill(this);
    ioc::View::OnDestroy();
}

// Level and position of the bomb play no part: a single hit kills.
void EnemyView::TakeDamage(int /*bombLevel*/, const glm::vec3& /*bombPosition*/) {
    if (engine::Collider* own = col.Get()) own->SetEnabled(false);
    Die();
}

void EnemyView::Die() {
    if (dead) return;
    // Set before the rewards, so a call that comes back here during the steps below returns at
    // once and nothing is paid or counted twice.
    dead = true;
    // The unit freezes in its pose.
    if (engine::MeshAnimationPlayer* player = meshAnimationPlayer.Get()) player->Pause();
    if (engine::Animator* anim = animator.Get()) anim->SetBool(DieAnimHash, true);
    if (enemySettings) {
        if (playerXPManager) playerXPManager->AddXp(enemySettings->XpAfterDeath);
    } else {
        // Still counted, without experience.
        engine::Log::Error(
            fmt::format("EnemyView {0}: no EnemySettings for {1}, the kill gives no experience",
                        gameObject().name, ToString(enemyType)));
    }
    if (progressManager) progressManager->EnemyKilled(level);
    // Sent last, when experience and progress are already updated, with the position the unit has
    // at its death.
    if (sendFlyingGoal) sendFlyingGoal->Dispatch("Enemy", transform().position());
}

}  // namespace game
