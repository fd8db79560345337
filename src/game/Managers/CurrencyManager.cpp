/*
 * Keeps the working balances in a map of its own, filled with zeros by Init and then overwritten
 * from the progress model when saves are loaded. Adding and removing change that map and notify
 * listeners but do not save; SaveCurrencies hands the map to the progress model and writes it out.
 * Inject must precede Init.
 */
#include "game/Managers/CurrencyManager.h"

#include "engine/core/Log.h"
#include "game/Core/Signals.h"
#include "game/Managers/SavesManager.h"
#include "game/Utils/SaturatingAdd.h"
#include "ioc/Injector.h"

namespace game {

CurrencyManager::~CurrencyManager() {
    if (isInited && savesLoadedSignal) savesLoadedSignal->RemoveListener(this, &CurrencyManager::OnSavesLoaded);
}

void CurrencyManager::Inject(ioc::Injector& injector) {
    progressManager = &injector.Get<ProgressManager>();
    savesManager = &injector.Get<SavesManager>();
    savesLoadedSignal = &injector.Get<SavesLoadedSignal>();
    onCurrencyAmountUpdatedSignal = &injector.Get<OnCurrencyAmountUpdatedSignal>();
    currencyAddedSignal = &injector.Get<CurrencyAddedSignal>();
}

void CurrencyManager::Init() {
    if (isInited) return;
    isInited = true;
    // Gives each named currency a balance, so one that the loaded save does not mention stays at
    // 0.
    for (const auto& [type, name] : kCurrencyTypeNames.entries) (*currencies)[type] = 0;
    savesLoadedSignal->AddListener(this, &CurrencyManager::OnSavesLoaded);
}

void CurrencyManager::OnSavesLoaded() {
    if (!progressManager->Currencies) return;
    for (const auto& [type, amount] : *progressManager->Currencies) (*currencies)[type] = amount;
}

void CurrencyManager::SaveCurrencies() {
    // Shares the map instead of copying it: from here on, later credits and charges show in the
    // progress model at once.
    progressManager->Currencies = currencies;
    savesManager->Save();
}

bool CurrencyManager::IsEnoughCurrency(CurrencyType currencyType, int cost) const {
    const int* balance = currencies->Find(currencyType);
    return (balance ? *balance : 0) >= cost;
}

void CurrencyManager::RemoveCurrency(CurrencyType currencyType, int cost) {
    if (!IsEnoughCurrency(currencyType, cost)) {
        engine::Log::Error("Not Enough Currency");
        return;
    }
    int& balance = (*currencies)[currencyType];
    balance = SaturatingSubtract(balance, cost);
    onCurrencyAmountUpdatedSignal->Dispatch();
}

void CurrencyManager::AddCurrency(CurrencyType currencyType, int amount) {
    // Listeners see the balance from before the credit (analytics reports it with the income).
    currencyAddedSignal->Dispatch(currencyType, amount);
    // Looked up after the dispatch, so a change made by a listener is included and not
    // overwritten.
    int& balance = (*currencies)[currencyType];
    balance = SaturatingAdd(balance, amount);
    onCurrencyAmountUpdatedSignal->Dispatch();
}

void CurrencyManager::IssueCollectedSoftCurrency() {
    AddCurrency(CurrencyType::Soft, progressManager->CollectedSoftCurrency);
    // Zeroed after the credit and before the save, so one save holds both. Saving in between could
    // let a reload credit the same amount twice.
    progressManager->CollectedSoftCurrency = 0;
    SaveCurrencies();
}

void CurrencyManager::ClearCollectedSoftCurrency() {
    progressManager->CollectedSoftCurrency = 0;
    savesManager->Save();
}

}  // namespace game
