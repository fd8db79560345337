#pragma once

#include "game/Views/Panels/Base/BasePanelMediator.h"

namespace ioc {
class Injector;
}

namespace game {

class Config;
class GamePanelView;
class LoseLevelSignal;
class ProgressManager;
class ReviveSignal;
class WinLevelSignal;
enum class LoseReason : int;

// The HUD's reactions to the level's end: a win hides the panel, a loss fades it out, a revive
// fades it back in.
class GamePanelMediator final : public BasePanelMediator {
public:
    void Inject(ioc::Injector& injector);
    void OnRegister() override;
    void OnRemove() override;
    BasePanelView* panelView() override;

    void OnWinLevel();
    void OnLoseLevel(LoseReason reason);
    void OnRevive();

private:
    GamePanelView& view() const;

    ProgressManager* progressManager = nullptr;
    WinLevelSignal* winLevelSignal = nullptr;
    LoseLevelSignal* loseLevelSignal = nullptr;
    ReviveSignal* reviveSignal = nullptr;
    const Config* config = nullptr;
};

}  // namespace game
