#pragma once

#include <string>

#include "engine/core/Object.h"
#include "game/Views/Panels/Common/OfferPanelView.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

// The booster offer during a level: the booster's icon, name and description, a pack for coins
// or for a video.
class BuyBoosterPanelView final : public OfferPanelView {
public:
    engine::Handle<engine::Image> iconBooster;
    engine::Handle<engine::Text> boosterName;
    engine::Handle<engine::Text> boosterDescription;

    // `icon` is an image path; a path that loads nothing leaves the image empty.
    void SetBooster(const std::string& icon, const std::string& name, const std::string& description, int price);
};

}  // namespace game
