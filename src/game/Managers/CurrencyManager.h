#pragma once

#include <memory>

#include "game/Managers/CurrencyType.h"
#include "game/Managers/ProgressManager.h"

namespace ioc {
class Injector;
}

namespace game {

class CurrencyAddedSignal;
class OnCurrencyAmountUpdatedSignal;
class SavesLoadedSignal;
class SavesManager;

// The player's balances and the only place amounts are credited or debited. Takes the stored
// balances over once the save is loaded; AddCurrency/RemoveCurrency do not save by themselves.
class CurrencyManager {
public:
    CurrencyManager() = default;
    ~CurrencyManager();
    CurrencyManager(const CurrencyManager&) = delete;
    CurrencyManager& operator=(const CurrencyManager&) = delete;

    void Inject(ioc::Injector& injector);

    // Once: a zero balance per currency, and listen for the loaded save.
    void Init();
    void OnSavesLoaded();
    // Hands this manager's own map to ProgressManager (shared from then on) and saves.
    void SaveCurrencies();
    bool IsEnoughCurrency(CurrencyType currencyType, int cost) const;
    // Debits only when enough; otherwise logs "Not Enough Currency" and changes nothing.
    void RemoveCurrency(CurrencyType currencyType, int cost);
    // CurrencyAddedSignal before the balance changes, OnCurrencyAmountUpdatedSignal after.
    void AddCurrency(CurrencyType currencyType, int amount);
    void IssueCollectedSoftCurrency();
    void ClearCollectedSoftCurrency();

    const std::shared_ptr<CurrencyMap>& Currencies() const { return currencies; }
    void SetCurrencies(std::shared_ptr<CurrencyMap> map) { currencies = std::move(map); }

private:
    ProgressManager* progressManager = nullptr;
    SavesManager* savesManager = nullptr;
    SavesLoadedSignal* savesLoadedSignal = nullptr;
    OnCurrencyAmountUpdatedSignal* onCurrencyAmountUpdatedSignal = nullptr;
    CurrencyAddedSignal* currencyAddedSignal = nullptr;

    std::shared_ptr<CurrencyMap> currencies = std::make_shared<CurrencyMap>();
    bool isInited = false;
};

}  // namespace game
