/*
 * Moves a missile straight ahead each frame, then tests the stretch just flown against the plane's
 * aim point. A hit goes through Explode, which spawns the effect, damages the plane and removes
 * the missile; a miss ends once the range is used up.
 */
#include "game/Views/World/Missile.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/Views/World/PlayerView.h"

namespace game {

float Missile::ClosestApproach(const glm::vec3& start, const glm::vec3& end, const glm::vec3& point) {
    const glm::vec3 path = end - start;
    const float length2 = glm::dot(path, path);
    // A missile that did not move has no path to divide by.
    if (length2 <= 0.0f) return glm::length(point - start);
    // Share of the path nearest to the point, held between its ends: from (0,0,0) to (0,0,10) with
    // the point at (1,0,4) it is 40 / 100 = 0.4, so the distance is 1.
    const float along = glm::clamp(glm::dot(point - start, path) / length2, 0.0f, 1.0f);
    return glm::length(point - (start + path * along));
}

void Missile::Awake() {
    playerView = PlayerView::FindPlane();
}

void Missile::Update() {
    if (isExploding) return;
    engine::Transform& t = transform();
    const glm::vec3 start = t.position();
    const glm::vec3 end = start + t.forward() * speed * engine::Time::deltaTime();
    t.SetPosition(end);

    // Looked up again while the handle is empty, for instance when no plane existed at Awake.
    if (!playerView) playerView = PlayerView::FindPlane();
    PlayerView* plane = playerView.Get();
    // A fast missile can step over the plane in one frame: what counts is the frame's whole path.
    if (plane && plane->IsAimable() &&
        ClosestApproach(start, end, plane->AimTransform().position()) < kHitDistance) {
        Explode();
        return;
    }
    if (maxDistance > 0.0f && glm::length(end - launchOrigin) > maxDistance) engine::Destroy(&gameObject());
}

void Missile::Explode() {
    if (isExploding) return;
    isExploding = true;
    if (explosionPrefab) {
        engine::GameObject& effect = engine::Instantiate(*explosionPrefab);
        effect.transform().SetPositionAndRotation(transform().position(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
    if (PlayerView* plane = playerView.Get()) plane->TakeDamage();
    engine::Destroy(&gameObject());
}

}  // namespace game
