#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Object.h"
#include "game/Views/Panels/Base/AppearEffect.h"

namespace engine {
class RectTransform;
}

namespace game {

// Grows its object from nothing to its authored scale, and shrinks it back to nothing.
class AppearEffectScale : public AppearEffect {
public:
    // Both taken from the object when it is created.
    engine::Handle<engine::RectTransform> rt;
    glm::vec3 origScale{1.0f};

    void Awake() override;
    void Show() override;
    float Hide() override;
};

}  // namespace game
