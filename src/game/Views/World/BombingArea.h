#pragma once

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Transform;
}

namespace game {

class StatsHelper;

// The range ring under the plane. It keeps the world rotation it was created with (it neither
// turns nor banks with the plane) and shows the bombing range of the current plane level: its
// own scale is the range less `radiusDifference`, the second visual's is the range. It only
// shows; it limits nothing.
class BombingArea final : public engine::Component {
public:
    // Set in the template.
    engine::Handle<engine::Transform> bombDropperVisual;
    float radiusDifference = 0.0f;
    // The ring's world rotation when it was created.
    glm::quat startRotation{1.0f, 0.0f, 0.0f, 0.0f};

    // The characteristics to read; StatsHelper::Instance when not set.
    void SetStats(StatsHelper* source) { stats = source; }

    void Awake() override;
    // After the plane has turned this frame, so the ring is never drawn turned with it.
    void LateUpdate() override;

private:
    StatsHelper* stats = nullptr;
};

}  // namespace game
