#pragma once

#include <memory>

#include <glm/vec3.hpp>

#include "engine/core/Object.h"
#include "ioc/View.h"

namespace engine {
class Prefab;
class Transform;
}  // namespace engine

namespace game {

class EnemyBuildingView;
class PlayerView;

// An air-defence launcher: turns its head towards where the plane will be and, while the plane is
// in range, fires a missile there every `fireCooldown` seconds of game time, with a warning marker
// along the line of fire. With no plane to aim at (none yet, gone, or crashed) it waits; once the
// building it stands on has been hit it is a wreck and does nothing.
class AirDefenceView final : public ioc::View {
public:
    std::shared_ptr<engine::Prefab> missilePrefab;
    std::shared_ptr<engine::Prefab> warningPrefab;
    // Where missiles start and aim is taken from; the launcher's own transform when not set.
    engine::Handle<engine::Transform> firePoint;
    // The turning head; nothing turns when not set.
    engine::Handle<engine::Transform> rotatePoint;
    // Seconds of game time between launches.
    float fireCooldown = 2.0f;
    // World units from the launcher to the plane's root.
    float detectionRange = 100.0f;
    // Share of the way to the aim the head turns per second.
    float rotationSpeed = 5.0f;

    float fireTimer = 0.0f;
    engine::Handle<PlayerView> target;

    // Seconds of game time a warning marker stays before it shrinks, and how long it shrinks.
    static constexpr float kWarningStay = 5.0f;
    static constexpr float kWarningShrink = 1.0f;

    void Awake() override;
    void Update() override;

    // Where to aim from `firePoint` at a target at `targetPosition` flying along `targetForward`
    // at `flySpeed`: towards where it will be after the flight time of an 8 units per second
    // projectile over the present distance, at the present distance.
    static glm::vec3 InterceptPoint(const glm::vec3& firePoint, const glm::vec3& targetPosition,
                                    const glm::vec3& targetForward, float flySpeed);

    // Launches a missile and a warning marker at `aim`.
    void Fire(const glm::vec3& aim);
    // The building this launcher stands on has been hit (its own collider is off).
    bool IsWrecked() const;

private:
    // The plane when it can be aimed at: found again while there is none, null while it is
    // inactive or being destroyed.
    PlayerView* AimablePlane();
    engine::Transform& FirePoint();

    engine::Handle<EnemyBuildingView> building_;
};

}  // namespace game
