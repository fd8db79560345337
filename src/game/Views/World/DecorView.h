#pragma once

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Object.h"
#include "game/Views/World/IBombTarget.h"
#include "ioc/View.h"

namespace engine {
class Collider;
class GameObject;
}  // namespace engine

namespace game {

class Config;
class EnemiesManager;
class ObjectPart;
class PlayerXPManager;
class ProgressManager;

// Trees, rocks, fences and lamps: parts that keep their own look and fall when a blast reaches
// them, without any signal. Registered as "DecorView" (field "partsToExplodeContainer").
class DecorView final : public ioc::View, public IBombTarget {
public:
    engine::Handle<engine::GameObject> partsToExplodeContainer;

    void Inject(ioc::Injector& injector) override;

    // Called by the level builder right after creation.
    void Init();
    void SetSubType(std::string value) { subType = std::move(value); }
    const std::string& SubType() const { return subType; }
    void TakeDamage(int bombLevel, const glm::vec3& bombPosition) override;
    const std::vector<engine::Handle<ObjectPart>>& PartsToExplode() const { return partsToExplode; }
    engine::Collider* OwnCollider() const;

    void Start() override;

private:
    std::string subType;
    engine::Handle<engine::Collider> col;
    std::vector<engine::Handle<ObjectPart>> partsToExplode;
    PlayerXPManager* playerXPManager = nullptr;
    ProgressManager* progressManager = nullptr;
    EnemiesManager* enemiesManager = nullptr;
    const Config* config = nullptr;
};

}  // namespace game
