#pragma once

#include <glm/vec4.hpp>

#include "engine/core/Object.h"
#include "game/Views/Panels/Base/AppearEffect.h"

namespace engine {
class Image;
}

namespace game {

// Fades the image on its own object in from its own colour at opacity 0, and out to opacity 0.
class AppearEffectAlphaImage : public AppearEffect {
public:
    // Both taken from the object when it is created.
    engine::Handle<engine::Image> image;
    glm::vec4 startColor{1.0f};

    void Awake() override;
    void Show() override;
    float Hide() override;
};

}  // namespace game
