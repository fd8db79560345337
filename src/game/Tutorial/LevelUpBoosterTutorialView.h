#pragma once

#include "game/Tutorial/TutorialViewBase.h"

namespace game {

// The level-up booster's tutorial: one tap on its button.
class LevelUpBoosterTutorialView final : public TutorialViewBase {
public:
    void Show() override;
};

}  // namespace game
