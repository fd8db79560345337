#pragma once

#include "engine/core/Object.h"
#include "game/Views/Panels/Base/AppearEffect.h"

namespace engine {
class CanvasGroup;
}

namespace game {

// Fades the UI group on its own object in from 0 and out to 0.
class AppearEffectAlphaCanvas : public AppearEffect {
public:
    // Taken from the object when it is created.
    engine::Handle<engine::CanvasGroup> canvasGroup;

    void Awake() override;
    void Show() override;
    float Hide() override;
};

}  // namespace game
