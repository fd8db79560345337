#pragma once

#include "game/Views/Panels/Base/BasePanelMediator.h"

namespace game {

class LevelUpPanelView;

// The level-up panel needs nothing beyond the framework: its view wires its own buttons.
class LevelUpPanelMediator : public BasePanelMediator {
public:
    void Inject(ioc::Injector& injector);

    void OnRegister() override;
    void OnRemove() override;

    // The LevelUpPanelView.
    BasePanelView* panelView() override;
    LevelUpPanelView& levelUpPanelView() const;
};

}  // namespace game
