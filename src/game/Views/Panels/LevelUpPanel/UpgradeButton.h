#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/Views/Panels/LevelUpPanel/UpgradeType.h"
#include "ioc/Signal.h"

namespace engine {
class Button;
}

namespace game {

class ProgressManager;

// One button of the level-up panel: a click raises the counter of its upgrade type and tells
// the panel, which then hides.
class UpgradeButton : public engine::Component {
public:
    engine::Handle<engine::Button> button;
    UpgradeType upgradeType = UpgradeType::ReloadTime;
    // Owned by the button; the panel listens to it.
    ioc::Signal<> OnButtonClickedSignal;

    void Init(ProgressManager& progress);
    void OnClick();
    void IncrementLevel();
    int GetCurrentLevel() const;

    void OnDestroy() override;

private:
    ProgressManager* progressManager = nullptr;
    bool listening = false;
};

}  // namespace game
