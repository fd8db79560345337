#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Object.h"
#include "game/Views/World/ColorCounts.h"
#include "game/Views/World/IBombTarget.h"
#include "ioc/View.h"

namespace engine {
class Collider;
class GameObject;
}  // namespace engine

namespace game {

class BuildingTakenDamageSignal;
class Config;
class EnemiesManager;
class ObjectPart;
class PlayerXPManager;
class ProgressManager;
struct ObjectColorIdCount;

// A destructible building: colours its parts from the palette within the level's limits when it
// is built, and lets them all fall when a blast reaches it. Registered as "EnemyBuildingView"
// (fields "partsToExplodeContainer", "level"); the root carries its own collider on
// "EnemyBuilding".
class EnemyBuildingView final : public ioc::View, public IBombTarget {
public:
    // Whose descendants are the parts; the building's own object when not set.
    engine::Handle<engine::GameObject> partsToExplodeContainer;
    int level = 0;

    void Inject(ioc::Injector& injector) override;

    // Called once by the level builder right after creation. `requiredColors` and `colorLimits`
    // may be null (no requirement, no limits); the limits are the level's one shared list and are
    // consumed here.
    void Init(int buildingLevel, const ColorCounts* requiredColors, std::vector<ObjectColorIdCount>* colorLimits);
    void TakeDamage(int bombLevel, const glm::vec3& bombPosition) override;
    // The parts, collected first when none are known yet. Entries may read null once a part is gone.
    const std::vector<engine::Handle<ObjectPart>>& GetPartsToExplode();
    engine::Collider* OwnCollider() const;

    void Start() override;

private:
    void CollectParts();

    engine::Handle<engine::Collider> col;
    std::vector<engine::Handle<ObjectPart>> partsToExplode;
    PlayerXPManager* playerXPManager = nullptr;
    ProgressManager* progressManager = nullptr;
    EnemiesManager* enemiesManager = nullptr;
    const Config* config = nullptr;
    BuildingTakenDamageSignal* buildingTakenDamageSignal = nullptr;
};

}  // namespace game
