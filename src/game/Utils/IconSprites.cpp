/*
 * Loads an icon as a sprite, or else wraps the texture at the same path in one; callers must be
 * ready for null.
 */
#include "game/Utils/IconSprites.h"

#include "engine/core/Resources.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

namespace game {

std::shared_ptr<engine::Sprite> LoadIconSprite(const std::string& path) {
    if (auto sprite = engine::Resources::Load<engine::Sprite>(path)) return sprite;
    if (auto texture = engine::Resources::Load<engine::Texture2D>(path)) return engine::Sprite::FromTexture(texture);
    return nullptr;
}

}  // namespace game
