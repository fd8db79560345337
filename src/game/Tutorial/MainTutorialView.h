#pragma once

#include "game/Tutorial/TutorialViewBase.h"

namespace game {

// The main tutorial of the first level: steering, dropping bombs and the goals.
class MainTutorialView final : public TutorialViewBase {
public:
    void Show() override;
};

}  // namespace game
