#pragma once

#include <memory>
#include <string>

namespace engine {
class Sprite;
}

namespace game {

// Icons in the configuration are image paths ("textures/Goals/PartRed"): a sprite when there is
// one, else the texture shown whole; null when neither exists.
std::shared_ptr<engine::Sprite> LoadIconSprite(const std::string& path);

}  // namespace game
