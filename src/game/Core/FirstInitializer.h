#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class ProgressBar;

// The first object of the run (FirstInitScene): applies the run-wide settings once, starts the
// Startup measurement and loads MainScene additively while the bar fills.
class FirstInitializer : public engine::Component {
public:
    // True when the program starts; survives scene reloads.
    static bool IsFirstInit;

    engine::Handle<ProgressBar> loadingBar;
    float targetProgressBarValue = 0.0f;
    float currentDisplayValue = 0.0f;

    void Awake() override;
    void Update() override;
};

}  // namespace game
