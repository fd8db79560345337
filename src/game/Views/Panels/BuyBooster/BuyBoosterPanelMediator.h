#pragma once

#include "engine/core/WeakSelf.h"
#include "game/Configs/BoosterConfig.h"
#include "game/Views/Panels/Base/BasePanelMediator.h"

namespace game {

class BoosterManager;
class BuyBoosterPanelView;
class Config;
class CurrencyManager;
class GamePauseWithDelaySignal;
class OnCurrencyAmountUpdatedSignal;

// Sells a pack of boosters of the type in the scene data, for coins or for a rewarded video,
// holding the game paused while the offer is open. A booster without a positive duration could
// never be used, so it is not offered: the panel closes at once.
class BuyBoosterPanelMediator : public BasePanelMediator {
public:
    static constexpr int kPackSize = 3;

    void Inject(ioc::Injector& injector);
    void OnRegister() override;
    void OnRemove() override;

    BasePanelView* panelView() override;
    BuyBoosterPanelView& View() const;

    void Init(const std::any& sceneData) override;

    void OnPurchase();
    void OnWatchVideo();
    void HidePanel();
    void RefreshPurchaseButton();

    BoosterConfig::Booster boosterData;
    // A rewarded video is running: every press is ignored until it closes.
    bool blockInput = false;

private:
    void OnVideoClosed(bool success);

    const Config* config = nullptr;
    BoosterManager* boosterManager = nullptr;
    CurrencyManager* currencyManager = nullptr;
    GamePauseWithDelaySignal* gamePauseWithDelaySignal = nullptr;
    OnCurrencyAmountUpdatedSignal* onCurrencyAmountUpdatedSignal = nullptr;
    bool offered = false;
    bool listening = false;
    // The video's close may come after the panel is gone.
    engine::WeakSelf life_;
};

}  // namespace game
