#pragma once

#include "game/Views/Panels/Base/BasePanelMediator.h"

namespace game {

class CurrencyManager;
class ExitWarningView;

// Confirms leaving the level: leave drops the coins collected in it and restarts through the
// loading scene; stay or close just close the warning.
class ExitWarningMediator : public BasePanelMediator {
public:
    void Inject(ioc::Injector& injector);
    void OnRegister() override;
    void OnRemove() override;

    BasePanelView* panelView() override;
    ExitWarningView& View() const;

    void Init(const std::any& sceneData) override;

    void OnClose();
    void OnLeave();

private:
    CurrencyManager* currencyManager = nullptr;
    bool listening = false;
};

}  // namespace game
