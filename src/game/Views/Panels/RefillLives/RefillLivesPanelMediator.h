#pragma once

#include "engine/core/WeakSelf.h"
#include "game/Core/Signals.h"
#include "game/Views/Panels/Base/BasePanelMediator.h"

namespace game {

class Config;
class CurrencyManager;
class IStaminaService;
class RefillLivesPanelView;

// Sells a full refill of lives for coins, or one life for a rewarded video.
class RefillLivesPanelMediator : public BasePanelMediator {
public:
    void Inject(ioc::Injector& injector);
    void OnRegister() override;
    void OnRemove() override;

    BasePanelView* panelView() override;
    RefillLivesPanelView& View() const;

    void Init(const std::any& sceneData) override;

    void OnPurchase();
    void OnWatchVideo();
    void HidePanel();
    void OnStaminaChanged(int current, OptionalTimeSpan toNext);
    void RefreshPurchaseButton();

    // A rewarded video is running: every press is ignored until it closes.
    bool blockInput = false;

private:
    void OnVideoClosed(bool success);
    int Cost() const;

    const Config* config = nullptr;
    IStaminaService* staminaService = nullptr;
    CurrencyManager* currencyManager = nullptr;
    StaminaChangedSignal* staminaChangedSignal = nullptr;
    OnCurrencyAmountUpdatedSignal* onCurrencyAmountUpdatedSignal = nullptr;
    bool listening = false;
    // The video's close may come after the panel is gone.
    engine::WeakSelf life_;
};

}  // namespace game
