/*
 * Connects the upgrade buttons to the player's progress and to the closing of the panel. Inject
 * fetches the managers, Start wires each button, and OnDestroy takes the panel's listeners off
 * again.
 */
#include "game/Views/Panels/LevelUpPanel/LevelUpPanelView.h"

#include "game/Core/Signals.h"
#include "game/Managers/CurrencyManager.h"
#include "game/Managers/ProgressManager.h"
#include "game/Views/Panels/LevelUpPanel/UpgradeButton.h"
#include "ioc/Injector.h"

namespace game {

void LevelUpPanelView::Inject(ioc::Injector& injector) {
    BasePanelView::Inject(injector);
    progressManager = injector.GetPtr<ProgressManager>();
    currencyManager = injector.GetPtr<CurrencyManager>();
    onCurrencyAmountUpdatedSignal = injector.GetPtr<OnCurrencyAmountUpdatedSignal>();
}

void LevelUpPanelView::Start() {
    BasePanelView::Start();
    for (const auto& handle : upgradeButtons) {
        UpgradeButton* button = handle.Get();
        if (!button) continue;
        // Init is what makes the button listen to clicks; without a progress object it is skipped,
        // and the button stays unconnected.
        if (progressManager) button->Init(*progressManager);
        button->OnButtonClickedSignal.AddListener(this, &LevelUpPanelView::Hide);
    }
}

void LevelUpPanelView::OnDestroy() {
    // Buttons already destroyed are skipped, since their signals went with them.
    for (const auto& handle : upgradeButtons) {
        if (UpgradeButton* button = handle.Get())
            button->OnButtonClickedSignal.RemoveListener(this, &LevelUpPanelView::Hide);
    }
    BasePanelView::OnDestroy();
}

}  // namespace game
