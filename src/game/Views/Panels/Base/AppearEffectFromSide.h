#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Object.h"
#include "game/Views/Panels/Base/AppearEffect.h"

namespace engine {
class RectTransform;
}

namespace game {

// Slides its object in from hideRange units off along showSide to where it was authored, and out
// along hideSide.
class AppearEffectFromSide : public AppearEffect {
public:
    glm::vec3 showSide{0.0f};
    glm::vec3 hideSide{0.0f};
    float hideRange = 1000.0f;
    // Both taken from the object when it is created.
    engine::Handle<engine::RectTransform> rt;
    glm::vec3 startPosition{0.0f};

    void Awake() override;
    void Show() override;
    float Hide() override;
};

// Unit vector along v; the zero vector when v is shorter than 0.00001.
glm::vec3 UnitOrZero(const glm::vec3& v);

}  // namespace game
