/*
 * Feeds a currency counter with the stored balance plus the amount collected in the current level.
 * The update signal and registration both lead to UpdateCurrency, which recomputes the sum from
 * the managers and keeps no copy of its own.
 */
#include "game/Views/UI/CurrencyPanelMediator.h"

#include "engine/core/GameObject.h"
#include "game/Core/Signals.h"
#include "game/Managers/CurrencyManager.h"
#include "game/Managers/ProgressManager.h"
#include "game/Views/UI/CurrencyPanelView.h"
#include "ioc/Injector.h"

namespace game {

void CurrencyPanelMediator::Inject(ioc::Injector& injector) {
    onCurrencyAmountUpdatedSignal = &injector.Get<OnCurrencyAmountUpdatedSignal>();
    currencyManager = &injector.Get<CurrencyManager>();
    progressManager = &injector.Get<ProgressManager>();
}

CurrencyPanelView& CurrencyPanelMediator::View() const { return viewAs<CurrencyPanelView>(); }

void CurrencyPanelMediator::OnRegister() {
    onCurrencyAmountUpdatedSignal->AddListener(this, &CurrencyPanelMediator::UpdateCurrency);
    // The signal reports only later changes, so the first value has to be pushed here.
    UpdateCurrency();
}

void CurrencyPanelMediator::OnRemove() {
    onCurrencyAmountUpdatedSignal->RemoveListener(this, &CurrencyPanelMediator::UpdateCurrency);
}

void CurrencyPanelMediator::UpdateCurrency() {
    CurrencyPanelView& view = View();
    int balance = 0;
    // Missing currency data or a missing entry counts as 0. A stored 120 with 30 collected shows
    // 150.
    if (const auto& currencies = currencyManager->Currencies()) {
        if (const int* stored = currencies->Find(view.CurrencyType())) balance = *stored;
    }
    view.SetCurrencyText(balance + progressManager->CollectedSoftCurrency, !view.gameObject().activeInHierarchy());
}

}  // namespace game
