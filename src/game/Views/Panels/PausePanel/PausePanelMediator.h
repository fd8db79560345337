#pragma once

#include "engine/core/WeakSelf.h"
#include "game/Views/Panels/Base/BasePanelMediator.h"

namespace game {

class BlockInputSignal;
class InterManager;
class PausePanelView;
class SoundManager;

// The pause menu: continue (or the hide button) shows the pause interstitial and then closes the
// panel; exit asks for the exit warning and closes the panel. Closing opens the sound's low-pass
// and gives the game its input back. The settings button has no use yet.
class PausePanelMediator : public BasePanelMediator {
public:
    void Inject(ioc::Injector& injector);
    void OnRegister() override;
    void OnRemove() override;

    BasePanelView* panelView() override;
    PausePanelView& View() const;

    void Init(const std::any& sceneData) override;

    void OnContinue();
    void OnExit();
    void HidePanel();

private:
    SoundManager* soundManager = nullptr;
    BlockInputSignal* blockInputSignal = nullptr;
    InterManager* interManager = nullptr;
    bool listening = false;
    // The interstitial's end may come after the panel is gone.
    engine::WeakSelf life_;
};

}  // namespace game
