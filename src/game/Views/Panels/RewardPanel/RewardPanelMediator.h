#pragma once

#include "ioc/Mediator.h"

namespace ioc {
class Injector;
}

namespace game {

class Config;
class ProgressManager;
class RewardPanelView;
class SavesManager;

// Shows the booster that opens at the player's current level, and on any button clears the
// pending reward for good (saved) and closes the panel.
class RewardPanelMediator : public ioc::Mediator {
public:
    void Inject(ioc::Injector& injector);

    void OnRegister() override;
    void OnRemove() override;

    RewardPanelView& rewardPanelView() const;

private:
    void OnAnyButtonClicked();

    const Config* config = nullptr;
    ProgressManager* progressManager = nullptr;
    SavesManager* savesManager = nullptr;
};

}  // namespace game
