#pragma once

#include <memory>
#include <string>

namespace engine {
class Sprite;
}

namespace game {

// Icons are authored as image paths ("textures/Goals/PartRed"): a sprite asset, else a texture
// shown whole; nothing when neither loads.
std::shared_ptr<engine::Sprite> LoadIconSprite(const std::string& path);

}  // namespace game
