#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class ProgressBar;

// The reload object (LoadingScene): loads MainScene again while the bar fills. Leaves the
// run-wide settings and the Startup measurement alone.
class GameLoader : public engine::Component {
public:
    engine::Handle<ProgressBar> loadingBar;
    float targetProgressBarValue = 0.0f;
    float currentDisplayValue = 0.0f;

    void Awake() override;
    void Update() override;
};

}  // namespace game
