#pragma once

#include "game/Tutorial/TutorialViewBase.h"

namespace game {

// The speed booster's tutorial: one tap on its button.
class SpeedUpBoosterTutorialView final : public TutorialViewBase {
public:
    void Show() override;
};

}  // namespace game
