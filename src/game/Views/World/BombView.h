#pragma once

#include <cstdint>
#include <memory>

#include <glm/vec3.hpp>

#include "engine/core/Object.h"
#include "ioc/View.h"

namespace engine {
class Collider;
class Prefab;
}  // namespace engine

namespace game {

class ShakeCameraSignal;

// One falling bomb. It grows into view over kGrowTime, and the first time its trigger touches a
// collider on one of the five target layers it explodes: a light haptic tap, a camera shake, and
// TakeDamage on the IBombTarget of every target collider in `explosionRadius` (once per
// collider), then the explosion effect and the bomb's removal. Other layers are ignored.
class BombView final : public ioc::View {
public:
    static constexpr float kGrowTime = 0.4f;  // seconds of game time
    static constexpr float kDefaultExplosionRadius = 5.0f;

    // Set in the template.
    std::shared_ptr<engine::Prefab> explosionPrefab;
    // World units.
    float explosionRadius = kDefaultExplosionRadius;
    // "BuildingPart", "Enemy", "Decor", "Ground" and "EnemyBuilding"; built when the bomb is made.
    uint32_t targetsMask = 0;
    // Set by the dropper on release.
    int bombLevel = 0;

    void Inject(ioc::Injector& injector) override;
    void Setup(int level) { bombLevel = level; }
    // Damages what is in the blast and removes the bomb; does nothing the second time.
    void Explode();
    bool exploded() const { return exploded_; }

    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnDestroy() override;

    // The layer mask of the five target layers.
    static uint32_t TargetsMask();

private:
    void SpawnExplosion(const glm::vec3& position);

    ShakeCameraSignal* shakeCameraSignal = nullptr;
    bool exploded_ = false;
};

}  // namespace game
