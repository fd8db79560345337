#pragma once

#include <memory>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Prefab;
}

namespace game {

class PlayerView;

// Flies straight on along the heading it was launched with and explodes on the plane when its
// path of the frame passes within kHitDistance of it, damaging it. A missile that missed is removed
// once it is farther than `maxDistance` from `launchOrigin`.
class Missile final : public engine::Component {
public:
    // Set at launch; not used for steering.
    glm::vec3 targetPoint{0.0f};
    // Units per second of game time.
    float speed = 50.0f;
    // Shown where it explodes; none: no effect.
    std::shared_ptr<engine::Prefab> explosionPrefab;
    engine::Handle<PlayerView> playerView;
    bool isExploding = false;
    // Where it was launched from and how far it may fly from there; 0: no limit.
    glm::vec3 launchOrigin{0.0f};
    float maxDistance = 0.0f;

    static constexpr float kHitDistance = 1.5f;

    void Awake() override;
    void Update() override;
    void Explode();

    // The least distance from `point` to the segment from `start` to `end`.
    static float ClosestApproach(const glm::vec3& start, const glm::vec3& end, const glm::vec3& point);
};

}  // namespace game
