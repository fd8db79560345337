#pragma once

#include "ioc/Mediator.h"

namespace ioc {
class Injector;
}

namespace game {

class CurrencyManager;
class CurrencyPanelView;
class OnCurrencyAmountUpdatedSignal;
class ProgressManager;

// Keeps a balance counter on the stored balance plus what the running level has collected.
class CurrencyPanelMediator final : public ioc::Mediator {
public:
    void Inject(ioc::Injector& injector);
    void OnRegister() override;
    void OnRemove() override;

    // Without animation while the counter is not active in the scene.
    void UpdateCurrency();

private:
    CurrencyPanelView& View() const;

    OnCurrencyAmountUpdatedSignal* onCurrencyAmountUpdatedSignal = nullptr;
    CurrencyManager* currencyManager = nullptr;
    ProgressManager* progressManager = nullptr;
};

}  // namespace game
