#pragma once

#include "engine/core/Component.h"

namespace game {

// Turns towards the main camera every few frames, with a random roll chosen at each enabling.
class LookAtCameraComponent final : public engine::Component {
public:
    static constexpr int OptimizationFrameCountDelay = 5;

    float maxAngleDeviation = 0.0f;
    float choosedAngleDeviation = 0.0f;
    int currentFrameNum = 0;

    void OnEnable() override;
    void Start() override;
    void Update() override;
};

}  // namespace game
