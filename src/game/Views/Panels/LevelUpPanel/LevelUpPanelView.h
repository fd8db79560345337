#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "game/Views/Panels/Base/BasePanelView.h"

namespace game {

class CurrencyManager;
class OnCurrencyAmountUpdatedSignal;
class ProgressManager;
class UpgradeButton;

// Offers one upgrade per button: a tap raises that upgrade's counter and closes the panel.
class LevelUpPanelView : public BasePanelView {
public:
    std::vector<engine::Handle<UpgradeButton>> upgradeButtons;

    void Inject(ioc::Injector& injector) override;
    // After the framework's first run: wires every button to the progress and to Hide().
    void Start() override;
    void OnDestroy() override;

protected:
    ProgressManager* progressManager = nullptr;
    CurrencyManager* currencyManager = nullptr;
    OnCurrencyAmountUpdatedSignal* onCurrencyAmountUpdatedSignal = nullptr;
};

}  // namespace game
