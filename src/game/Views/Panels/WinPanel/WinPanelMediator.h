#pragma once

#include "game/Views/Panels/Base/BasePanelMediator.h"

namespace game {

class Config;
class GamePauseWithDelaySignal;
class ProgressManager;
class SoundManager;
class TimerManager;
class WinPanelView;

// Fills the win panel from the run just won (stars for the time left on "Game", the time used,
// the level's place in its world) and, on either button, restarts the game through the
// loading scene.
class WinPanelMediator : public BasePanelMediator {
public:
    void Inject(ioc::Injector& injector);

    void OnRegister() override;
    void OnRemove() override;

    // The WinPanelView.
    BasePanelView* panelView() override;
    WinPanelView& winPanelView() const;

    void Init(const std::any& sceneData) override;

    // Stars for the fraction of the time left: 3 from 0.4, 2 from 0.1, 1 above 0, else 0.
    static int CalculateStars(float progress);

private:
    void OnClose();
    void OnContinue();
    void Hide();
    void Unsubscribe();

    const Config* config = nullptr;
    SoundManager* soundManager = nullptr;
    TimerManager* timerManager = nullptr;
    ProgressManager* progressManager = nullptr;
    GamePauseWithDelaySignal* gamePauseWithDelaySignal = nullptr;
};

}  // namespace game
