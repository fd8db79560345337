#include "game/Views/World/AirDefenceView.h"

#include <algorithm>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Prefab.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/tween/TransformTweens.h"
#include "game/Managers/StatsHelper.h"
#include "game/Views/World/EnemyBuildingView.h"
#include "game/Views/World/Missile.h"
#include "game/Views/World/PlayerView.h"

namespace game {

namespace {

// The projectile speed the lead is computed for (not the missile's own speed).
constexpr float kAimProjectileSpeed = 8.0f;
// A missile that missed is removed beyond this many detection ranges from its launcher.
constexpr float kMissileRangeFactor = 1.5f;

}  // namespace

glm::vec3 AirDefenceView::InterceptPoint(const glm::vec3& firePoint, const glm::vec3& targetPosition,
                                         const glm::vec3& targetForward, float flySpeed) {
    const float t = glm::length(firePoint - targetPosition) / kAimProjectileSpeed;
    const glm::vec3 ahead = targetPosition + targetForward * flySpeed * t;
    const glm::vec3 toAhead = ahead - firePoint;
    const float distance = glm::length(toAhead);
    const glm::vec3 direction = distance > 0.00001f ? toAhead / distance : glm::vec3(0.0f);
    return firePoint + direction * kAimProjectileSpeed * t;
}

void AirDefenceView::Awake() {
    target = PlayerView::FindPlane();
    fireTimer = fireCooldown;
    // The building part of the same launcher: on this object or one it stands under.
    for (engine::Transform* t = &transform(); t; t = t->parent()) {
        if (EnemyBuildingView* b = t->gameObject().GetComponent<EnemyBuildingView>()) {
            building_ = b;
            break;
        }
    }
    ioc::View::Awake();
}

bool AirDefenceView::IsWrecked() const {
    const EnemyBuildingView* b = building_.Get();
    if (!b) return false;
    const engine::Collider* own = b->OwnCollider();
    return own && !own->enabled();
}

PlayerView* AirDefenceView::AimablePlane() {
    // The launcher may be built before the plane: look again while there is none.
    if (!target) target = PlayerView::FindPlane();
    PlayerView* plane = target.Get();
    return plane && plane->IsAimable() ? plane : nullptr;
}

engine::Transform& AirDefenceView::FirePoint() {
    return firePoint ? *firePoint.Get() : transform();
}

void AirDefenceView::Update() {
    const float dt = engine::Time::deltaTime();
    fireTimer -= dt;
    if (IsWrecked()) return;
    PlayerView* plane = AimablePlane();
    if (!plane) return;

    const engine::Transform& aimAt = plane->AimTransform();
    const StatsHelper* stats = StatsHelper::Instance;
    const glm::vec3 aim = InterceptPoint(FirePoint().position(), aimAt.position(), aimAt.forward(),
                                         stats ? stats->GetFlySpeedOfPlayer() : 0.0f);
    if (engine::Transform* head = rotatePoint.Get()) {
        const glm::vec3 look = aim - head->position();
        if (glm::length(look) > 0.00001f) {
            head->SetRotation(glm::slerp(head->rotation(), engine::math::LookRotation(glm::normalize(look)),
                                         std::clamp(rotationSpeed * dt, 0.0f, 1.0f)));
        }
    }
    // Out of range the timer keeps running down, so the launcher fires at once when the plane comes in.
    if (fireTimer <= 0.0f &&
        glm::length(transform().position() - plane->transform().position()) < detectionRange) {
        Fire(aim);
        fireTimer = fireCooldown;
    }
}

void AirDefenceView::Fire(const glm::vec3& aim) {
    const engine::Transform& from = FirePoint();
    const glm::vec3 start = from.position();
    const glm::vec3 line = aim - start;
    const glm::quat rotation =
        glm::length(line) > 0.00001f ? engine::math::LookRotation(glm::normalize(line)) : from.rotation();

    if (missilePrefab) {
        engine::GameObject& object = engine::Instantiate(*missilePrefab);
        object.transform().SetPositionAndRotation(start, rotation);
        if (Missile* missile = object.GetComponent<Missile>()) {
            missile->targetPoint = aim;
            missile->launchOrigin = transform().position();
            missile->maxDistance = detectionRange * kMissileRangeFactor;
        }
    }
    if (warningPrefab) {
        engine::GameObject& marker = engine::Instantiate(*warningPrefab);
        marker.transform().SetPositionAndRotation(start, rotation);
        engine::Handle<engine::GameObject> handle(&marker);
        // Linked to the marker, so a level unloaded meanwhile takes the tween with it.
        engine::TweenScale(marker.transform(), 0.0f, kWarningShrink)
            .SetDelay(kWarningStay)
            .OnComplete([handle] {
                if (engine::GameObject* m = handle.Get()) engine::Destroy(m);
            });
    }
}

}  // namespace game
