#pragma once

#include "engine/core/Component.h"

namespace game {

// Removes a spent effect after `killTime` seconds of game time.
class SpecialEffect final : public engine::Component {
public:
    float killTime = 0.0f;
    float timeToDie = 0.0f;

    void Start() override;
    void Update() override;
};

}  // namespace game
