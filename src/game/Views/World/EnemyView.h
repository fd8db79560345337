#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Object.h"
#include "game/Configs/EnemyType.h"
#include "game/Views/World/IBombTarget.h"
#include "ioc/View.h"

namespace engine {
class Animator;
class Collider;
class GameObject;
class MeshAnimationPlayer;
}  // namespace engine

namespace game {

class Config;
class EnemiesManager;
class ObjectPart;
class PlayerXPManager;
class ProgressManager;
class SendFlyingGoal;
struct EnemySettings;

// A ground unit on the level. It idles until a blast reaches it, then dies once: the plane gets
// the experience of its type, the kill counts for the level's goals by `level`, and a goal marker
// starts from where it stood. Registered with the component registry as "EnemyView" (see
// RegisterEnemyComponents), so templates set its fields.
class EnemyView : public ioc::View, public IBombTarget {
public:
    // The animator parameters of "Idle" (set when the unit starts) and "Die" (set when it dies).
    static const int IdleAnimHash;
    static const int DieAnimHash;

    // Set in the template.
    EnemyType enemyType = EnemyType::Basic;
    // The level reported when it dies; equals the index of the enemy list it is listed under.
    int level = 0;
    // Whose descendants are the unit's parts; the unit's own object when not set.
    engine::Handle<engine::GameObject> partsToExplodeContainer;
    // Optional, set in the template: started with its "Idle" clip, paused on death.
    engine::Handle<engine::MeshAnimationPlayer> meshAnimationPlayer;
    // Optional, set in the template.
    engine::Handle<engine::Animator> animator;
    // Own collider, fetched at start; turned off by the first hit so later blasts miss the body.
    engine::Handle<engine::Collider> col;
    bool dead = false;
    // Fetched at start; null (with the configuration error) when BalanceConfig has none.
    const EnemySettings* enemySettings = nullptr;

    void Inject(ioc::Injector& injector) override;

    // Called by the level builder right after creation: collects the parts, which give no
    // experience and count for no goal when a blast hits them.
    void Init();
    void SetLevel(int newLevel) { level = newLevel; }
    // `bombLevel` is not used: any blast kills, once.
    void TakeDamage(int bombLevel, const glm::vec3& bombPosition) override;
    const std::vector<engine::Handle<ObjectPart>>& PartsToExplode() const { return partsToExplode; }

    void Start() override;
    void OnDestroy() override;

private:
    void Die();
    // The idle animation, a tick after the start.
    void StartIdle();

    std::vector<engine::Handle<ObjectPart>> partsToExplode;
    PlayerXPManager* playerXPManager = nullptr;
    ProgressManager* progressManager = nullptr;
    EnemiesManager* enemiesManager = nullptr;
    const Config* config = nullptr;
    SendFlyingGoal* sendFlyingGoal = nullptr;
};

// Declares EnemyView and its fields to engine::ComponentRegistry; safe to call more than once.
void RegisterEnemyComponents();

}  // namespace game
