#pragma once

#include <string_view>

#include "engine/core/WeakSelf.h"
#include "game/Views/Panels/Base/BasePanelMediator.h"

namespace game {

class Config;
class CurrencyManager;
class GamePauseWithDelaySignal;
class IStaminaService;
class LosePanelView;
class ProgressManager;
class ReviveSignal;
class SavesManager;
class SoundManager;

// Runs the lose panel: the revive (for coins or a rewarded video) continues the level, the
// retries restart it straight into play, the close leads from the extra-time page to the
// level-failed page and from there back to the lobby. A panel opened by the plane's crash has no
// level left to continue, so it opens on the level-failed page without a revive offer.
class LosePanelMediator : public BasePanelMediator {
public:
    void Inject(ioc::Injector& injector);
    void OnRegister() override;
    void OnRemove() override;

    BasePanelView* panelView() override;
    LosePanelView& View() const;

    void Init(const std::any& sceneData) override;

    // The player has left the extra-time page (or never had it).
    bool isTakeChange = false;
    // A rewarded video is running: the video buttons wait for it.
    bool blockInput = false;

private:
    void OnReviveClick();
    void OnReviveRvClick();
    void OnCloseClick();
    void OnRetryClick();
    void OnRetryRvClick();

    // Starts a video for `placement`; its close reaches `onSuccess` only while this panel is up.
    template <class F>
    void ShowRewardedVideo(std::string_view placement, F onSuccess);
    // A press counts only while the panel is up and not on its way out.
    bool AcceptsPress() const;
    void Revive();
    void Hide();
    void RestartLevel();
    void Subscribe(bool on);
    int CostRevive() const;

    const Config* config = nullptr;
    SavesManager* savesManager = nullptr;
    GamePauseWithDelaySignal* gamePauseWithDelaySignal = nullptr;
    SoundManager* soundManager = nullptr;
    ReviveSignal* reviveSignal = nullptr;
    IStaminaService* staminaService = nullptr;
    CurrencyManager* currencyManager = nullptr;
    ProgressManager* progressManager = nullptr;
    bool subscribed = false;
    // Video callbacks may come after the panel (or the whole context) is gone. Declared last.
    engine::WeakSelf life_;
};

}  // namespace game
