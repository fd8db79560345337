/*
 * Passes the component's fill settings to the sprite renderer every frame, so a changed field
 * takes effect at the next Update.
 */
#include "game/Views/World/SpriteRadialFill.h"

#include <glm/vec4.hpp>

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

void SpriteRadialFill::Awake() {
    spriteRenderer = GetComponent<engine::SpriteRenderer>();
}

void SpriteRadialFill::Update() {
    if (!spriteRenderer) return;
    // Starts from the renderer's current block, so properties set elsewhere are carried through
    // the write-back below.
    spriteRenderer->GetPropertyBlock(block);
    block.SetFloat("_Fill", fill);
    block.SetFloat("_StartAngle", startAngle);
    block.SetFloat("_Clockwise", clockwise ? 1.0f : 0.0f);
    block.SetFloat("_Invert", invert ? 1.0f : 0.0f);
    block.SetFloat("_Softness", softness);
    block.SetVector("_Center", glm::vec4(centerUV.x, centerUV.y, 0.0f, 0.0f));
    spriteRenderer->SetPropertyBlock(block);
}

}  // namespace game
