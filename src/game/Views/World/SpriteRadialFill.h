#pragma once

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/MaterialPropertyBlock.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

// Pie-shaped reveal of a sprite through the radial fill shader's properties. Writes its own
// renderer's property block only: the material is shared.
class SpriteRadialFill final : public engine::Component {
public:
    float fill = 1.0f;
    float startAngle = 0.0f;
    bool clockwise = true;
    bool invert = false;
    float softness = 0.01f;
    glm::vec2 centerUV{0.5f, 0.5f};

    void Awake() override;
    void Update() override;

private:
    engine::Handle<engine::SpriteRenderer> spriteRenderer;
    engine::MaterialPropertyBlock block;
};

}  // namespace game
